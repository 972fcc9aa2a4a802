#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/pointer_event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world_system.h"
#include "engine/input/carry_state.h"
#include "engine/input/pointer_layer.h"
#include "engine/input/pointer_model.h"

namespace engine {

class World;

/// Pointer input of one world. At the start of each frame (EarlyFrame) the pointer model takes
/// in what was fed since; in the input phase the layers (the UI) run, then the primary pointer's
/// edges of the frame are played in order against world colliders:
///   - went down: unless a layer blocks the point, the topmost collider under it through the
///     main camera (see `ColliderPicker`) is pressed: `OnPointerPress` on every component of
///     its object;
///   - went up: `OnPointerRelease` on the pressed object, wherever the pointer is now.
/// Then, while the primary pointer stays down, the pressed object gets `OnPointerDrag` every
/// frame after the one of the press, moving or not. A pressed object that is destroyed or
/// inactive gets nothing more. Event positions are screen pixels; the world position is the
/// pointer seen through the main camera, with z = 0.
///
/// Tap-then-tap (when the host asks for it): a tap, released within `kTapSlop` pixels of its
/// press, on an object with a `Carryable` component does not release it; the object stays pressed
/// and gets no drag while it waits. The next tap decides: on one of its targets, the object is
/// dragged there over `kCarryFrames` frames from where it was pressed and released there; on the
/// object again, on a UI element or anywhere else, it is released where it was pressed (before a
/// UI element acts on that press). Pointer edges during the carry are dropped.
///
/// Tap-then-tap on the controls a layer names (`PointerLayer::HoldsOnTap`) works on the pointer
/// itself, before the frame takes it in, so the UI and the games see a finger: the tap's release
/// is held back and the pointer stays down. A control that acts while held is let go at the next
/// tap (a press of it longer than `kHoldTapSeconds` is an ordinary hold); one turned by dragging
/// is dragged over `kCarryFrames` frames to where the next tap lets
/// go and released there (a tap where it is held lets it go there). What the pointer does in
/// between is dropped; a control that goes away lets the pointer go.
class InputSystem final : public WorldSystem {
 public:
  /// The world's input; added when the world has none yet.
  static InputSystem& Of(World& world);

  const char* Name() const override { return "Input"; }
  void EarlyFrame(World& world) override;
  void Input(World& world) override;

  PointerModel& Pointers() { return m_pointers; }
  const PointerModel& Pointers() const { return m_pointers; }
  /// Adds a layer asked before world colliders, after those added before it. The layer must be
  /// removed before it goes away.
  void AddLayer(PointerLayer& layer);
  void RemoveLayer(PointerLayer& layer);
  const std::vector<PointerLayer*>& Layers() const { return m_layers; }
  /// The object that got the primary press and not yet its release; null when none.
  Ref<SceneObject> PressedObject() const { return m_pressed; }
  /// The object a tap has picked up and the next tap will carry or let go; null when none.
  Ref<SceneObject> PickedUpObject() const { return m_carry.held ? m_pressed : Ref<SceneObject>(); }
  /// A picked-up object is being carried to its target (until its release).
  bool IsCarrying() const { return m_carry.glideFrame > 0; }

  /// The control a tap holds down, or that a drag holds; null when none.
  Ref<SceneObject> HeldControl() const { return m_hold.phase == Hold::Phase::None ? Ref<SceneObject>() : m_hold.control; }
  TapHold HeldKind() const { return m_hold.phase == Hold::Phase::None ? TapHold::None : m_hold.kind; }
  /// Drags a held control by `by` screen pixels over `kStepFrames` frames, still held (keyboard
  /// play turns a wheel so); nothing unless it is held for a drag.
  void TurnHeld(Vec2 by);
  /// Lets a held control go where the pointer is now (after a drag under way).
  void LetGoHeld();

  static constexpr float kTapSlop = CarryState::kTapSlop;
  static constexpr int kCarryFrames = CarryState::kCarryFrames;
  static constexpr int kStepFrames = 10;
  static constexpr double kHoldTapSeconds = 0.5;  // a longer press of a held control is a hold

 private:
  enum class Kind { Press, Drag, Release };
  void Send(World& world, Kind kind, Vec2 position);
  struct Hold {
    enum class Phase { None, Pressed, Held, Gliding, Releasing };
    Phase phase = Phase::None;
    TapHold kind = TapHold::None;
    Ref<SceneObject> control;
    int id = PointerModel::kMouse;
    double pressedAt = 0;       // world time of the press
    Vec2 at;                    // where the held pointer is
    bool nextDown = false;      // the next tap has gone down
    Vec2 from, to;              // of a drag under way
    int frame = 0, frames = 0;
    bool releaseAfter = false;  // let go once the drag arrives
  };
  /// Tap-then-tap on held controls: what was fed since the last frame, held back or changed.
  void FilterHolds(World& world);
  void FilterHeld(World& world, const PointerModel::Fed& fed);
  void Glide(Vec2 to, int frames, bool releaseAfter);
  /// Tap-then-tap: whether a release of the pressed object at `position` picks it up.
  bool PicksUp(World& world, Vec2 position) const;
  /// Takes an edge while an object is picked up or carried; false when the edge is not its.
  bool CarryEdge(World& world, const PointerModel::Edge& edge);
  /// The carry's step of the frame; false when nothing is picked up or carried.
  bool CarryFrame(World& world);
  void LetGo(World& world);
  /// Whether a layer takes a press at `position`.
  bool Blocked(World& world, const std::vector<PointerLayer*>& layers, Vec2 position) const;

  PointerModel m_pointers;
  std::vector<PointerLayer*> m_layers;
  Ref<SceneObject> m_pressed;
  Vec2 m_pressPosition;
  Vec2 m_lastPosition;  // of the last event sent to the pressed object
  bool m_dragged = false;
  CarryState m_carry;
  Hold m_hold;
};

}  // namespace engine
