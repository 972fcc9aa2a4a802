#pragma once

#include <vector>

#include "engine/core/math_types.h"

namespace engine {

/// The most points a polygon piece may have (the physics library's limit).
inline constexpr int kMaxPieceVertices = 8;

/// One convex part of a collider's shape, in its object's own frame at the object's scale.
struct ShapePiece {
  std::vector<Vec2> points;  // a convex polygon, counter-clockwise; empty for a circle
  Vec2 center;               // the circle's centre
  float radius = 0;          // the circle's radius; 0 for a polygon
};

}  // namespace engine
