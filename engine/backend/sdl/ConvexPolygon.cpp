/*
 * Builds shapes as convex vertex loops, each vertex taking its texture coordinate from its place
 * in the area, so that cutting a shape crops the picture instead of squeezing it. Linear fills
 * shrink the rectangle itself, radial fills return wedges, and clipping walks a shape once per
 * mask edge. Nothing is shared between calls.
 */
#include "engine/backend/sdl/ConvexPolygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ShapeVertex vertexAt(const Rect& area, const Rect& uv, Vector2 point) { return {point, uvAt(area, uv, point)}; }

// Facets per quarter turn for a radius in pixels: about one facet per 2-3 pixels of arc, so the
// edge reads as a curve at any size without thousands of vertices on large shapes.
int facetsPerQuarter(float radius) { return std::clamp(int(std::ceil(radius * 0.6f)), 2, 48); }

// Where a ray from the centre of `area` at `angle` (0 = up, growing clockwise) leaves it.
Vector2 boundaryPoint(const Rect& area, float angle) {
    Vector2 c = area.center();
    float dx = std::sin(angle), dy = -std::cos(angle);
    float hw = area.width / 2, hh = area.height / 2;
    // A ray nearly parallel to a side never meets it, so that distance is infinite and the other
    // side decides; sine and cosine cannot both be near zero.
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// One convex wedge (at most half a turn) between two clockwise angles.
ConvexPolygon wedge(const Rect& area, const Rect& uv, float from, float to) {
    float hw = area.width / 2, hh = area.height / 2;
    float a = std::atan2(hw, hh);
    // The angles depend on the sides: a square's first corner is at 45 degrees. They ascend, so
    // the loop below adds vertices in clockwise order.
    const float corners[] = {a, kPi - a, kPi + a, 2 * kPi - a, 2 * kPi + a, 3 * kPi - a};
    ConvexPolygon polygon;
    polygon.push_back(vertexAt(area, uv, area.center()));
    polygon.push_back(vertexAt(area, uv, boundaryPoint(area, from)));
    // A corner exactly at either end is skipped, since that end's own point already covers it. In
    // a square, a wedge from 0 to 90 degrees becomes centre, top middle, top-right corner, right
    // middle.
    for (float corner : corners)
        if (corner > from && corner < to) polygon.push_back(vertexAt(area, uv, boundaryPoint(area, corner)));
    polygon.push_back(vertexAt(area, uv, boundaryPoint(area, to)));
    return polygon;
}

}  // namespace

Vector2 uvAt(const Rect& area, const Rect& uv, Vector2 point) {
    // A flat area maps to the start of `uv` instead of dividing by zero.
    float fx = area.width != 0 ? (point.x - area.x) / area.width : 0;
    float fy = area.height != 0 ? (point.y - area.y) / area.height : 0;
    return {uv.x + fx * uv.width, uv.y + fy * uv.height};
}

ConvexPolygon rectPolygon(const Rect& area, const Rect& uv) {
    return {vertexAt(area, uv, {area.x, area.y}), vertexAt(area, uv, {area.right(), area.y}),
            vertexAt(area, uv, {area.right(), area.bottom()}), vertexAt(area, uv, {area.x, area.bottom()})};
}

ConvexPolygon roundedRectPolygon(const Rect& area, float radius, const Rect& uv) {
    radius = std::clamp(radius, 0.0f, std::min(area.width, area.height) / 2);
    if (radius <= 0.5f) return rectPolygon(area, uv);
    const int facets = facetsPerQuarter(radius);
    // Corner centres clockwise from top-right, each sweeping its quarter.
    const Vector2 centres[] = {{area.right() - radius, area.y + radius},
                               {area.right() - radius, area.bottom() - radius},
                               {area.x + radius, area.bottom() - radius},
                               {area.x + radius, area.y + radius}};
    ConvexPolygon polygon;
    // Both ends of each arc are included; the straight sides come from joining one arc's end to
    // the next one's start. Radius 8 gives 5 facets, so 6 points a corner and 24 in all.
    polygon.reserve(4 * (facets + 1));
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= facets; ++i) {
            float angle = (float(corner) + float(i) / float(facets)) * kPi / 2;  // 0 = up, clockwise
            Vector2 p{centres[corner].x + std::sin(angle) * radius, centres[corner].y - std::cos(angle) * radius};
            polygon.push_back(vertexAt(area, uv, p));
        }
    }
    return polygon;
}

ConvexPolygon ellipsePolygon(const Rect& area) {
    // The longer half-axis sets the count. The loop stops short of the full turn, which would
    // repeat the first point.
    const int facets = 4 * facetsPerQuarter(std::max(area.width, area.height) / 2);
    Rect uv{0, 0, 1, 1};
    ConvexPolygon polygon;
    polygon.reserve(facets);
    Vector2 c = area.center();
    for (int i = 0; i < facets; ++i) {
        float angle = 2 * kPi * float(i) / float(facets);
        polygon.push_back(
            vertexAt(area, uv, {c.x + std::sin(angle) * area.width / 2, c.y - std::cos(angle) * area.height / 2}));
    }
    return polygon;
}

void applyLinearFill(FillMethod method, float amount, bool fromEnd, Rect& area, Rect& uv) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::Horizontal) {
        // The offset needs the full width, so it comes before the shrinking. With width 200,
        // amount 0.25 and `fromEnd`, x moves by 150 and 50 remain.
        float cut = 1 - amount;
        if (fromEnd) {
            area.x += area.width * cut;
            uv.x += uv.width * cut;
        }
        area.width *= amount;
        uv.width *= amount;
    } else if (method == FillMethod::Vertical) {
        float cut = 1 - amount;
        if (!fromEnd) {  // grows upwards from the bottom edge
            area.y += area.height * cut;
            uv.y += uv.height * cut;
        }
        area.height *= amount;
        uv.height *= amount;
    }
}

std::vector<ConvexPolygon> radialFillPolygons(const Rect& area, const Rect& uv, float amount, bool fromEnd) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<ConvexPolygon> pieces;
    if (amount <= 0 || area.width <= 0 || area.height <= 0) return pieces;
    if (amount >= 1) {
        pieces.push_back(rectPolygon(area, uv));
        return pieces;
    }
    // Anticlockwise from twelve is the mirror image: sweep clockwise from the far angle instead.
    float sweep = amount * 2 * kPi;
    // With `fromEnd`, an amount of 0.25 sweeps 270 to 360 degrees, the top-left quarter.
    float from = fromEnd ? 2 * kPi - sweep : 0;
    float to = fromEnd ? 2 * kPi : sweep;
    // Steps of half a turn keep each wedge convex: 0.75 gives 0 to 180 and 180 to 270 degrees. The
    // small margin keeps rounding from adding a sliver.
    for (float start = from; start < to - 1e-5f; start += kPi)
        pieces.push_back(wedge(area, uv, start, std::min(start + kPi, to)));
    return pieces;
}

// Shoelace sum: the corners (0,0), (1,0), (1,1), (0,1) give 2.
float signedArea2(const ConvexPolygon& polygon) {
    float sum = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Vector2& a = polygon[i].position;
        const Vector2& b = polygon[(i + 1) % n].position;
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

ConvexPolygon clipToConvex(const ConvexPolygon& subject, const ConvexPolygon& mask) {
    if (subject.size() < 3 || mask.size() < 3) return {};
    // Sutherland-Hodgman: cut by each mask edge in turn, keeping the inner side.
    const float orientation = signedArea2(mask) >= 0 ? 1.0f : -1.0f;
    ConvexPolygon current = subject, next;
    for (std::size_t e = 0, n = mask.size(); e < n && !current.empty(); ++e) {
        Vector2 a = mask[e].position, b = mask[(e + 1) % n].position;
        // Zero on the edge's line and positive inside; `orientation` flips the sign for masks
        // wound the other way. A zero-length edge gives 0 everywhere and cuts nothing.
        auto side = [&](Vector2 p) { return orientation * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)); };
        next.clear();
        for (std::size_t i = 0, m = current.size(); i < m; ++i) {
            const ShapeVertex& p = current[i];
            const ShapeVertex& q = current[(i + 1) % m];
            float sp = side(p.position), sq = side(q.position);
            if (sp >= 0) next.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // Exactly one end is inside, so the divisor is not zero. With sp 3 and sq -1 the
                // cut lies 0.75 of the way to q.
                float t = sp / (sp - sq);
                next.push_back({p.position + (q.position - p.position) * t, p.uv + (q.uv - p.uv) * t});
            }
        }
        current.swap(next);
    }
    // Fewer than three points enclose nothing, so this counts as no overlap.
    if (current.size() < 3) current.clear();
    return current;
}

}  // namespace engine::sdl
