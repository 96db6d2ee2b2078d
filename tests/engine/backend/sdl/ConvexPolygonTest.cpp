/*
 * Checks the convex shapes, the clipping and the partial fills through their geometry instead of
 * their exact vertices. Shapes are built from a rectangle and a uv rectangle, then measured by
 * area or probed with single points, which leaves the code under test free to choose its vertex
 * count and winding. The helpers accept either winding for the same reason. Positions have y
 * growing downwards, so the top of a shape has the smaller y.
 */
#include "engine/backend/sdl/ConvexPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

// The signed value is twice the area and its sign depends on the winding; the absolute value makes
// both windings measure alike.
float area(const ConvexPolygon& p) { return std::abs(signedArea2(p)) / 2; }

// Overlapping pieces would be counted twice, so a sum equal to the expected area also speaks
// against overlap.
float totalArea(const std::vector<ConvexPolygon>& pieces) {
    float sum = 0;
    for (const auto& p : pieces) sum += area(p);
    return sum;
}

bool inside(const ConvexPolygon& polygon, Vector2 point) {
    // Point in convex polygon: same side of every edge.
    float sign = 0;
    // The cross product's sign tells on which side of the edge the point lies. The first nonzero
    // sign sets the side and a later opposite one means outside. A point on an edge's line is
    // skipped, so the border counts as inside, and a polygon without vertices gives true.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i].position, b = polygon[(i + 1) % polygon.size()].position;
        float s = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if ((s > 0) != (sign > 0)) return false;
    }
    return true;
}

const Rect kUnitUv{0, 0, 1, 1};

TEST(ConvexPolygon, ShapesHaveTheirAreas) {
    const Rect r{10, 20, 200, 100};
    EXPECT_FLOAT_EQ(area(rectPolygon(r, kUnitUv)), 20000);
    const float pi = std::numbers::pi_v<float>;
    // The half axes are 100 and 50. One percent of slack allows for straight edges standing in for
    // the curve.
    EXPECT_NEAR(area(ellipsePolygon(r)), pi * 100 * 50, 0.01 * pi * 100 * 50);
    // Four quarter circles of radius 20 replace four 20 x 20 squares.
    EXPECT_NEAR(area(roundedRectPolygon(r, 20, kUnitUv)), 20000 - 4 * 400 + pi * 400, 10);
    // A radius beyond half the short side is a stadium, not a self-crossing shape.
    EXPECT_NEAR(area(roundedRectPolygon(r, 500, kUnitUv)), 100 * 100 + pi * 2500, 20);
}

TEST(ConvexPolygon, ClippingKeepsTheOverlapAndCarriesTextureCoordinates) {
    const Rect r{0, 0, 100, 100};
    ConvexPolygon square = rectPolygon(r, Rect{0.5f, 0, 0.5f, 1});
    ConvexPolygon mask = rectPolygon(Rect{50, 50, 100, 100}, kUnitUv);
    // The mask spans 50 to 150 both ways, so the overlap is the 50 x 50 corner of the square,
    // 2500. At x = 50 the u there is 0.5 + 0.5 * 0.5 = 0.75.
    ConvexPolygon cut = clipToConvex(square, mask);
    EXPECT_FLOAT_EQ(area(cut), 2500);
    for (const ShapeVertex& v : cut) {
        // The uv of every vertex still maps the subject's rectangle onto its uv part.
        Vector2 expect = uvAt(r, Rect{0.5f, 0, 0.5f, 1}, v.position);
        EXPECT_NEAR(v.uv.x, expect.x, 1e-5);
        EXPECT_NEAR(v.uv.y, expect.y, 1e-5);
    }
    // The mask's winding does not matter.
    ConvexPolygon reversed(mask.rbegin(), mask.rend());
    EXPECT_FLOAT_EQ(area(clipToConvex(square, reversed)), 2500);
    // Apart: nothing.
    EXPECT_TRUE(clipToConvex(square, rectPolygon(Rect{200, 200, 10, 10}, kUnitUv)).empty());
}

TEST(ConvexPolygon, RectangleInsideAnOvalLosesItsCorners) {
    const Rect r{0, 0, 100, 100};
    ConvexPolygon cut = clipToConvex(rectPolygon(r, kUnitUv), ellipsePolygon(r));
    EXPECT_TRUE(inside(cut, {50, 50}));
    // From the centre, (3, 3) is about 66 away, beyond the radius of 50, whereas (50, 2) is 48
    // away and stays inside.
    EXPECT_FALSE(inside(cut, {3, 3}));
    EXPECT_FALSE(inside(cut, {97, 97}));
    EXPECT_TRUE(inside(cut, {50, 2}));
}

TEST(ConvexPolygon, LinearFillsShrinkFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        bool fromEnd;
        Rect area, uv;
    } cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, false, {0, 0, 25, 200}, {0, 0, 0.25f, 1}},
        {"horizontal from the right", FillMethod::Horizontal, true, {75, 0, 25, 200}, {0.75f, 0, 0.25f, 1}},
        {"vertical from the bottom", FillMethod::Vertical, false, {0, 150, 100, 50}, {0, 0.75f, 1, 0.25f}},
        {"vertical from the top", FillMethod::Vertical, true, {0, 0, 100, 50}, {0, 0, 1, 0.25f}},
        {"radial is not linear", FillMethod::Radial360, false, {0, 0, 100, 200}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect area{0, 0, 100, 200}, uv = kUnitUv;
        // Cuts area and uv in place by the same share, so the picture is cropped, not squeezed. A
        // quarter of the width 100 leaves 25, which starts at 75 when filled from the right.
        applyLinearFill(c.method, 0.25f, c.fromEnd, area, uv);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(uv, c.uv);
    }
}

TEST(ConvexPolygon, RadialFillSweepsClockwiseFromTwelve) {
    const Rect r{0, 0, 100, 60};
    struct Case {
        float amount;
        bool fromEnd;
        Vector2 filled, empty;
    } cases[] = {
        {0.25f, false, {80, 10}, {20, 10}},  // top-right quarter
        {0.25f, true, {20, 10}, {80, 10}},   // anticlockwise: top-left quarter
        {0.5f, false, {80, 50}, {20, 50}},   // right half
        {0.75f, false, {20, 50}, {20, 10}},  // all but top-left
        {0.9f, true, {80, 50}, {55, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << (c.fromEnd ? " anticlockwise" : " clockwise"));
        // The centre is (50, 30). At 0.9 anticlockwise, only the last tenth just clockwise of
        // twelve stays empty, which is where (55, 2) lies.
        auto pieces = radialFillPolygons(r, kUnitUv, c.amount, c.fromEnd);
        bool filled = false, empty = false;
        for (const auto& p : pieces) {
            EXPECT_GE(p.size(), 3u);
            // A sweep past half a turn is not convex, so the fill may come as several pieces and a
            // hit in one is enough.
            filled |= inside(p, c.filled);
            empty |= inside(p, c.empty);
        }
        EXPECT_TRUE(filled);
        EXPECT_FALSE(empty);
    }
    // Quarter turns of a rectangle cover quarters of it whatever its shape.
    EXPECT_NEAR(totalArea(radialFillPolygons(r, kUnitUv, 0.5f, false)), 3000, 1);
    // A full turn must give the whole 100 x 60, not collapse to nothing because its start and end
    // directions coincide.
    EXPECT_NEAR(totalArea(radialFillPolygons(r, kUnitUv, 1.0f, false)), 6000, 1);
    EXPECT_TRUE(radialFillPolygons(r, kUnitUv, 0, false).empty());
}

}  // namespace
}  // namespace engine::sdl
