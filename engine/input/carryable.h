#pragma once

#include <optional>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

/// Implemented, next to `Component`, by a draggable item that can be carried without dragging:
/// when the host asks for tap-then-tap, a tap on the item picks it up (it stays pressed, as at the
/// start of a drag) and a tap on one of its targets carries it there as a drag would, so the item
/// cannot tell the two apart. A tap anywhere else, or on the item again, lets it go where it was
/// picked up. The item is an object with a collider, or a UI element that handles drags.
class Carryable {
 public:
  virtual ~Carryable() = default;
  /// Where a tap at this world point carries the item: the point itself or a point of the target
  /// it is on; none when it is on none of the item's targets. The point is seen through the main
  /// camera (z = 0) for a collider, where the tap meets the tapped element's canvas for a UI element.
  virtual std::optional<Vec2> CarryTarget(Vec2 worldPoint) const = 0;
  /// The objects keyboard play offers as targets while the item is picked up. Empty, the
  /// default: every object with an enabled collider, not itself carryable, whose point is one of
  /// the item's targets.
  virtual std::vector<Ref<SceneObject>> CarryTargets() const { return {}; }
};

/// The object's first component that is `Carryable`; null when none is.
const Carryable* CarryableOf(const SceneObject& object);

}  // namespace engine
