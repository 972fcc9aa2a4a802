#pragma once

#include <optional>

#include "engine/core/math_types.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace roulette {

/// The pointer's move on the screen that turns a strip by one item: from its first item to its
/// second (downwards when the items run top to bottom); none with fewer than two active items.
std::optional<engine::Vec2> WheelStep(const engine::SceneObject& strip);

}  // namespace roulette
