#pragma once

namespace engine {

class SceneObject;

/// Implemented, next to `Component`, by a component that acts when its object is tapped and is
/// no button: a press on its collider (`OnPointerPress`) or a UI pointer down or click on its
/// element. Keyboard play visits such objects, as it visits buttons and carryable items, and
/// taps them; nothing else changes for them.
class Tappable {
 public:
  virtual ~Tappable() = default;
  /// False while a tap would do nothing (a card already turned up or matched): keyboard play
  /// passes the object by then.
  virtual bool TakesTapsNow() const { return true; }
};

/// Whether a live component of the object is `Tappable` and takes taps now.
bool IsTappable(const SceneObject& object);

}  // namespace engine
