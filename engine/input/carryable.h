#pragma once

#include <optional>

#include "engine/core/math_types.h"

namespace engine {

class SceneObject;

/// Implemented, next to `Component`, by a draggable item that can be carried without dragging:
/// when the host asks for tap-then-tap, a tap on the item picks it up (it stays pressed, as at the
/// start of a drag) and a tap on one of its targets carries it there as a drag would, so the item
/// cannot tell the two apart. A tap anywhere else, or on the item again, lets it go where it was
/// picked up.
class Carryable {
 public:
  virtual ~Carryable() = default;
  /// Where a tap at this world point (z = 0) carries the item: the point itself or a point of
  /// the target it is on; none when it is on none of the item's targets.
  virtual std::optional<Vec2> CarryTarget(Vec2 worldPoint) const = 0;
};

/// The object's first component that is `Carryable`; null when none is.
const Carryable* CarryableOf(const SceneObject& object);

}  // namespace engine
