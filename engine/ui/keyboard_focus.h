#pragma once

#include <optional>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class DrawList;
class World;

/// What a keyboard or a switch asks of the focus: Tab and the arrows step it, Enter and Space
/// tap, Escape lets a picked-up item go.
enum class FocusKey { Next, Previous, Activate, Cancel };

/// Keyboard and switch play (the "keyboard" access mode): a focus that visits what a tap could
/// act on and taps it. The order, in hierarchy order: the pressable UI controls (buttons) and the
/// items a tap can pick up (`Carryable`); while an item is picked up, the objects a tap on which
/// would carry it instead of its fellow items. A tap is a press and a release at the object's
/// point fed to the pointer model, so the game sees what a finger does there.
class KeyboardFocus {
 public:
  static KeyboardFocus& Of(World& world);

  /// The objects the focus visits now.
  static std::vector<Ref<SceneObject>> Order(World& world);
  /// Where a tap on the object lands, in screen pixels; none when it cannot be pointed at.
  static std::optional<Vec2> PointOf(World& world, const SceneObject& object);

  /// Handles one key; nothing when the mode is off.
  void Key(World& world, FocusKey key);
  /// The focused object, none while it is gone or no longer in the order.
  Ref<SceneObject> Focused(World& world);
  /// Puts the focus on the object (it shows once the object is in the order).
  void SetFocused(Ref<SceneObject> object) { m_focused = object; }

 private:
  void Step(World& world, int by);
  void Tap(World& world, Vec2 screen);

  Ref<SceneObject> m_focused;
};

/// Draws the focus ring (a square of four bars around the focused object's point) over the
/// frame's list; nothing when the mode is off or nothing is focused.
void AddFocusRing(World& world, DrawList& list);

}  // namespace engine
