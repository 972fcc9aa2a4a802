#pragma once

#include <optional>

#include "engine/core/math_types.h"
#include "engine/ui/keyboard_focus.h"

namespace engine {

class SceneObject;
class World;

/// Implemented, next to `Component`, by a UI control that acts while it is held down (a walk
/// button), that is, between its pointer down and up. With tap-then-tap a tap holds it down
/// until the next tap; in keyboard play the arrow key it names holds it down while that key is
/// down, and the focus visits it so that Enter holds it until the next Enter.
class Holdable {
 public:
  virtual ~Holdable() = default;
  /// The arrow key that holds it down (`FocusKey::Left`, `Right`, `Up` or `Down`).
  virtual FocusKey HoldKey() const = 0;
};

/// Implemented, next to `Component`, on the object of a UI control's drag handler (a scroll
/// view) by what is turned by dragging it, such as a wheel of items. With tap-then-tap a tap
/// takes hold of it and the next tap drags it there; in keyboard play the focus visits it, Enter
/// takes hold of it, each arrow key drags it by one step and Enter or Escape lets it go.
class Turnable {
 public:
  virtual ~Turnable() = default;
  /// The pointer's move, in screen pixels, that turns it one step on (what Down and Right do; Up
  /// and Left move the other way); none while it cannot be turned.
  virtual std::optional<Vec2> TurnStep(World& world) const = 0;
};

/// The object's first live component that is `Holdable` (or `Turnable`); null when none is.
const Holdable* HoldableOf(const SceneObject& object);
const Turnable* TurnableOf(const SceneObject& object);
/// The turnable's step, asked through the dispatcher (an error is logged and gives none).
std::optional<Vec2> TurnStepOf(World& world, const Turnable& turnable);

}  // namespace engine
