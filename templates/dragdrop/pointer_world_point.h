#pragma once

#include "engine/core/math_types.h"

namespace engine {
class World;
}

namespace DragAndDrop {

/// The pointer at `screen` (pixels) as a world point through the main camera, z = 0. Throws when
/// there is no main camera.
engine::Vec2 PointerWorldPoint(engine::World& world, engine::Vec2 screen);

}  // namespace DragAndDrop
