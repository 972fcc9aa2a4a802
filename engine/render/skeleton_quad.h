#pragma once

#include <array>
#include <memory>

#include "engine/content/color.h"
#include "engine/content/sprite.h"
#include "engine/core/math_types.h"

namespace engine {

/// One attachment of a skeleton as it is drawn: the sprite's rectangle mapped onto four world
/// points (bottom-left, bottom-right, top-right, top-left of the picture), tinted by `color`.
struct SkeletonQuad {
  std::array<Vec2, 4> corners;  // world units
  std::shared_ptr<const Sprite> sprite;
  Color color;
};

}  // namespace engine
