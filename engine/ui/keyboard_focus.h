#pragma once

#include <optional>
#include <vector>

#include "engine/content/color.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class Carryable;
class DrawList;
class World;
struct ScreenSize;

/// What a keyboard or a switch asks of the focus: Tab and Shift+Tab step it, Enter and Space
/// tap, Escape lets a picked-up item go; an arrow turns a held wheel, moves among the choices of
/// the focused stop (`InnerChoices`), holds down the control that names it (`Holdable`), or else
/// steps the focus (Right and Down on, Left and Up back).
enum class FocusKey { Next, Previous, Activate, Cancel, Left, Right, Up, Down };

/// Keyboard and switch play (the "keyboard" access mode): a focus that visits what a tap could
/// act on and taps it. The order, each in hierarchy order: the pressable UI controls (buttons),
/// the objects with an enabled collider that a tap can pick up (`Carryable`) or that answer a tap
/// (`Tappable`), then the UI elements that can be picked up or answer a tap, the controls held
/// down (`Holdable`) and those that can be turned now (`Turnable`), and last what offers choices
/// of its own (`InnerChoices`, a shown web page), as it is drawn over all the rest; while an item
/// is picked up, the item and its targets (`Carryable::CarryTargets`, or else the objects a tap on
/// which would carry it, other items aside). A tap is a press and a release at the object's
/// point fed to the pointer model, so the game sees what a finger does there.
///
/// On a stop with choices of its own the focus is on one of them: the stop marks it, the arrows
/// move it among them (wrapping round), Enter clicks it, and Tab leaves the stop. Stepped onto,
/// the focus is on its first choice, or its last when stepped back onto.
class KeyboardFocus {
 public:
  static KeyboardFocus& Of(World& world);

  /// The objects the focus visits now.
  static std::vector<Ref<SceneObject>> Order(World& world);
  /// Where a tap on the object lands, in screen pixels; none when it cannot be pointed at.
  static std::optional<Vec2> PointOf(World& world, const SceneObject& object);

  /// Handles one key going down; nothing when the mode is off.
  void Key(World& world, FocusKey key);
  /// A step of the switch's scan: on to the next choice of the focused stop, past its last to the
  /// next object of the order.
  void ScanStep(World& world);
  /// A key let go: lets go of the control it holds down.
  void KeyUp(World& world, FocusKey key);
  /// The focused object, none while it is gone or no longer in the order.
  Ref<SceneObject> Focused(World& world);
  /// Which choice of the focused stop has the focus (`InnerChoices`); -1 on any other object.
  int FocusedChoice(World& world);
  /// Puts the focus on the object (it shows once the object is in the order).
  void SetFocused(Ref<SceneObject> object) { m_focused = object; }
  /// After the focused object has left the order (an item placed): the focus goes back to the
  /// object last tapped, or the first one after it (before it, for `by` < 0) that is still in the
  /// order; once the tapped object is gone too (its stage is over), or before any tap, to the
  /// first (last) of the order.
  void Resume(World& world, int by = 1);

  /// The item a tap has picked up, a collider's object or a UI element; null when none.
  static Ref<SceneObject> PickedUpObject(World& world);

 private:
  static void AddCarryTargets(World& world, SceneObject& picked, const Carryable& carried,
                              std::vector<Ref<SceneObject>>& order);
  /// The UI elements with a live `Interface` component, in hierarchy order.
  template <class Interface>
  static void AddElements(World& world, std::vector<Ref<SceneObject>>& order);
  void Step(World& world, int by);
  /// Puts the focus on `object`; onto a stop with choices, on its first (`by` > 0) or last one.
  void MoveTo(World& world, Ref<SceneObject> object, int by);
  /// Has the stop with choices under the focus mark its choice, and the one it left mark none.
  void UpdateMark(World& world);
  void Tap(World& world, Vec2 screen);
  void Arrow(World& world, FocusKey key);

  struct HeldKey {
    FocusKey key;
    int pointer;  // the pointer it holds down, as a finger
    Vec2 at;
  };
  Ref<SceneObject> m_focused;
  int m_choice = 0;          // on a stop with choices: which one
  Ref<SceneObject> m_marked;  // the stop last asked to mark a choice
  std::vector<Ref<SceneObject>> m_resume;  // the order at the last tap, from the tapped object on
  std::vector<HeldKey> m_heldKeys;
};

/// How the focus ring looks on a screen of that size, in pixels: half its side, the width of its
/// bars, its colour. What marks a choice inside a stop has the same width and colour.
struct FocusRingLook {
  int half = 0;
  int thick = 0;
  Color color;
};
FocusRingLook FocusRingLookOf(ScreenSize screen);

/// Draws the focus ring (a square of four bars around the focused object's point) over the
/// frame's list; nothing when the mode is off, nothing is focused or the focused stop marks its
/// own choice.
void AddFocusRing(World& world, DrawList& list);

}  // namespace engine
