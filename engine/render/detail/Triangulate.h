#pragma once
// Triangulate: fills a simple polygon (convex or not, either winding) with triangles.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Twice the signed area of a polygon: positive when counter-clockwise.
float SignedArea2(std::span<const Vec2> polygon);

/// Twice the area the triangles `indices` (three per triangle) of `points` cover, overlaps counted twice.
float TrianglesArea2(std::span<const Vec2> points, std::span<const int> indices);

/// Whether the triangles fill the polygon exactly (their area is the polygon's, to a part in 10^4).
bool FillsExactly(std::span<const Vec2> polygon, std::span<const int> indices);

/// Ear-clipping triangulation of a simple polygon. Returns indices into `polygon`, three per
/// triangle, counter-clockwise. A self-intersecting outline still gets triangles (the rest is
/// fanned when no ear is left), never an endless loop. Fewer than 3 points give none.
std::vector<int> Triangulate(std::span<const Vec2> polygon);

}  // namespace engine
