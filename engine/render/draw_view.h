#pragma once

#include "engine/core/math_types.h"

namespace engine {

class Camera;

/// Where world points land in render pixels (origin top-left): through a camera, or, without
/// one, as screen pixels (a screen-space overlay canvas, whose world units are pixels). Valid
/// while the frame's draw list is built.
struct DrawView {
  const Camera* camera = nullptr;
  int screenWidth = 0;  // pixels
  int screenHeight = 0;

  Vec2 ToRender(Vec3 world) const;
};

}  // namespace engine
