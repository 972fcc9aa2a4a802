#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/pointer_event.h"
#include "engine/core/ref.h"
#include "engine/input/carry_state.h"
#include "engine/input/pointer_layer.h"
#include "engine/input/pointer_model.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;
class SceneObject;

/// Sends the primary pointer to UI elements; content puts it on an object named "EventSystem".
/// While enabled it is a layer of the world's input system, so it runs in the input phase before
/// any collider hook and a press on a UI element never reaches a collider behind it. Only the
/// first enabled event system of a world works; another one logs a warning and stays idle.
///
/// The element under the pointer is the topmost graphic that catches the hit (see
/// `Graphic::IsHitAt`): on the canvas with the highest sort key, and there the last in hierarchy
/// order. Events go to the nearest object, from that element up through its ancestors, with a
/// handler for the event (see `PointerHandler`), in this order:
///   - enter and exit on every object with a handler from the element left or entered up to the
///     ancestor both share (also while dragging); a touch enters on its press and exits after
///     its release, the mouse hovers all the time; `isHeld` tells those that come while the
///     pointer is down (never the enter of a press nor the exit after a touch's release);
///   - down on press; the object that got it, or else the click handler, is the pressed object;
///   - begin drag on the drag handler once the pointer is `dragThreshold` pixels from where it
///     went down; if that is not the pressed object, the pressed object gets up at once and no
///     click follows; then drag at every move while held;
///   - on release: up on the pressed object; click when the release is over the same click
///     handler; then, after a drag, drop on the drop handler under the pointer and end drag.
///
/// Tap-then-tap (when the host asks for it), as the input system does it for colliders: a tap on
/// an element whose drag handler is `Carryable` keeps the pointer held there (no up, no exit).
/// The next tap decides: on one of its targets (`CarryTarget` gets the point where the tap meets
/// the tapped element's canvas), the held pointer moves there over `CarryState::kCarryFrames`
/// frames, a drag with its enters and exits, and is released there; on the element again it is
/// released where it went down; anywhere else it is released there first, and the press goes on
/// to what is under it (a button takes it). Pointer edges during the carry are dropped.
class EventSystem final : public Component, public PointerLayer {
 public:
  float dragThreshold = 10;  // pixels

  EventSystem() = default;
  /// A copy takes the settings only: it has seen no pointer and is no layer yet.
  EventSystem(const EventSystem& other) : Component(other), PointerLayer(other), dragThreshold(other.dragThreshold) {}

  /// The world's working event system; null when none is live.
  static EventSystem* Current(World& world);
  /// The element the pointer is over now; null when none.
  Ref<SceneObject> HoveredObject() const { return m_hovered; }
  /// The drag handler a tap has picked up and the next tap will carry or let go; null when none.
  Ref<SceneObject> PickedUpObject() const { return m_carry.held ? m_dragTarget : Ref<SceneObject>(); }
  /// The topmost graphic that catches a hit at `screen` (pixels); null when none.
  static Graphic* HitAt(World& world, Vec2 screen, Vec3* worldPoint = nullptr);

  void Frame(World& world, const PointerModel& pointers) override;
  bool Blocks(World& world, Vec2 screenPoint) override;
  /// The centre of a UI element (an object with a rectangle under an enabled canvas).
  std::optional<Vec2> ScreenPointOf(World& world, const SceneObject& object) override;
  /// The screen point at `fraction` of a UI element's rectangle ({0.5, 0.5} is its centre).
  static std::optional<Vec2> ScreenPointAt(const SceneObject& object, Vec2 fraction);
  /// A tap on an element that no click handler takes: held on the object that gets its down
  /// when that is `Holdable`, dragged when its drag handler's object is `Turnable` and can turn.
  TapHold HoldsOnTap(World& world, Vec2 screenPoint, Ref<SceneObject>& control) override;

  static FieldList<EventSystem> ContentFields();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// `HitAt`, listing in `covering` (when given) every graphic that covers the point.
  static Graphic* HitTest(World& world, Vec2 screen, Vec3* worldPoint, std::vector<Ref<Graphic>>* covering);
  void HoverAt(World& world, Vec2 screen, bool valid);
  /// What a hover test depends on beyond positions and rectangles: the stamps of the world and
  /// the UI system, the fields of canvas groups, canvases and cameras, and the switches of the
  /// graphics that covered the point at the last test.
  void ReadHitInputs(World& world, std::vector<std::uint32_t>& values, std::vector<std::string>& tags) const;
  void Press(World& world, Vec2 screen);
  void MoveHeld(Vec2 screen);
  void Release(World& world, Vec2 screen);
  PointerEvent MakeEvent(Vec2 screen);
  /// Tap-then-tap: whether a release at `screen` picks the drag handler up.
  bool PicksUp(World& world, Vec2 screen) const;
  /// Takes an edge while a handler is picked up or carried; false when the edge is not its.
  bool CarryEdge(World& world, const PointerModel::Edge& edge);
  /// The carry's step of the frame; false when nothing is picked up or carried.
  bool CarryFrame(World& world);
  /// Where a tap at `screen` carries the picked-up handler, in screen pixels; none when it lets it
  /// go. `onHeld` tells whether the tap is on the handler itself.
  std::optional<Vec2> CarryTargetAt(World& world, Vec2 screen, bool& onHeld);
  void LetGo(World& world, Vec2 screen);
  void Forget();

  bool m_registered = false;
  Ref<SceneObject> m_hovered;
  Ref<SceneObject> m_pressed;  // gets up (and click)
  Ref<SceneObject> m_dragTarget;
  bool m_held = false;
  bool m_dragging = false;
  bool m_clickable = false;
  int m_pointerId = -1;
  Vec2 m_pressPosition;
  Vec2 m_lastPosition;
  Vec3 m_lastWorld;
  CarryState m_carry;
  // The last hover test: where, what it hit, and what it depended on; a test at the same place
  // with the same inputs hits the same.
  bool m_hoverTested = false;
  Vec2 m_hoverScreen;
  bool m_hoverHit = false;
  Ref<SceneObject> m_hoverObject;
  Vec3 m_hoverPoint;
  std::vector<Ref<Graphic>> m_hoverCovering;
  std::vector<std::uint32_t> m_hoverInputs;
  std::vector<std::string> m_hoverTags;
  std::vector<std::uint32_t> m_inputsScratch;
  std::vector<std::string> m_tagsScratch;
};

}  // namespace engine
