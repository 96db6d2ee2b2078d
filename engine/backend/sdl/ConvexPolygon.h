// The shapes the renderer draws as geometry, all in drawable pixels: convex polygons whose
// vertices carry a texture coordinate, built for rectangles, rounded rectangles, ellipses and
// radial fills, and clipped against a convex mask (the oval picture mask). Kept free of SDL so
// the geometry can be checked on its own.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/ui/DrawList.h"

namespace engine::sdl {

struct ShapeVertex {
    Vector2 position;  // drawable pixels
    Vector2 uv;        // normalised picture coordinates, origin top-left
};

// Vertices in order around a convex region (either winding).
using ConvexPolygon = std::vector<ShapeVertex>;

// The texture coordinate of a point inside `area`, where `area` shows the `uv` part of a picture.
Vector2 uvAt(const Rect& area, const Rect& uv, Vector2 point);

ConvexPolygon rectPolygon(const Rect& area, const Rect& uv);
// A rectangle with quarter-circle corners of `radius` (clamped to half the shorter side).
ConvexPolygon roundedRectPolygon(const Rect& area, float radius, const Rect& uv);
// The ellipse inscribed in `area`, fine enough that no facet is longer than a few pixels.
ConvexPolygon ellipsePolygon(const Rect& area);

// Shrinks `area` and `uv` together to the filled part for the horizontal and vertical methods
// (horizontal fills from the left, vertical from the bottom; `fromEnd` from the other side).
// Other methods leave both unchanged.
void applyLinearFill(FillMethod method, float amount, bool fromEnd, Rect& area, Rect& uv);

// The part of `area` swept by a hand turning from twelve o'clock about its centre, clockwise
// (`fromEnd`: anticlockwise) through `amount` of a full turn, as convex pieces.
std::vector<ConvexPolygon> radialFillPolygons(const Rect& area, const Rect& uv, float amount, bool fromEnd);

// `subject` cut to the inside of the convex `mask`; texture coordinates follow the cut. Empty
// when they do not overlap.
ConvexPolygon clipToConvex(const ConvexPolygon& subject, const ConvexPolygon& mask);

// Twice the signed area; positive for clockwise order on a y-down screen.
float signedArea2(const ConvexPolygon& polygon);

}  // namespace engine::sdl
