#pragma once

#include <string>
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

/// Plane polygon helpers for collider shapes: outlines are closed, their last point joins the
/// first, and they may run either way round.
namespace polygon {

/// Twice the enclosed area, positive for counter-clockwise outlines.
float TwiceSignedArea(const std::vector<Vec2>& points);

/// The convex hull, counter-clockwise, without points closer than `weld` to an earlier one and
/// without collinear points. Fewer than three points when the input has no area.
std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, float weld);

/// Splits an outline into convex pieces of at most `maxVertices` points each (counter-clockwise).
/// Returns false and a reason when the outline cannot be a shape: fewer than three distinct
/// points, a non-finite coordinate, no area, or edges that cross each other.
bool DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                     std::string& error);

}  // namespace polygon

}  // namespace engine
