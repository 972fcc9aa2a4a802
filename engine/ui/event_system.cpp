/*
 * Turns the primary pointer's presses and moves into hover, press, click, drag and drop events for
 * UI objects. A frame lays out the canvases, runs the press and release edges in order, then
 * hovers and drags at the latest position. A hit test picks the topmost graphic, and presses,
 * clicks, drags and drops go to the nearest object at or above it with a live handler. The
 * hovered, pressed and dragged objects are remembered between frames. While a tapped element is
 * carried, the carry state takes over the edges and moves.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/carryable.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_model.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/held_control.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

/// The event system that works in a world.
struct CurrentEventSystem {
  Ref<EventSystem> current;
};

bool HandlesEvent(const Component& component, UiEvent event) {
  if (!component.IsLive()) return false;
  const auto* handler = dynamic_cast<const PointerHandler*>(&component);
  return handler && Has(handler->HandledUiEvents(), event);
}

bool ObjectHandles(const SceneObject& object, UiEvent event) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (HandlesEvent(object.ComponentAt(i), event)) return true;
  }
  return false;
}

/// The nearest object from `start` upwards with a handler for `event`; null when none.
SceneObject* FindHandler(SceneObject* start, UiEvent event) {
  for (SceneObject* at = start; at; at = at->Parent().Get()) {
    if (ObjectHandles(*at, event)) return at;
  }
  return nullptr;
}

using UiHook = void (*)(Component&, const PointerEvent&);

/// The hook of one event (a single bit of UiEvent).
UiHook HookOf(UiEvent event) {
  static constexpr UiHook kHooks[] = {Hooks::PointerDown, Hooks::PointerUp, Hooks::PointerClick,
                                      Hooks::PointerEnter, Hooks::PointerExit, Hooks::BeginDrag,
                                      Hooks::Drag,         Hooks::EndDrag,   Hooks::Drop};
  // The bit's position is the table index, so the table must keep the order of the enum's bits and
  // the value must have one bit set; zero would give 32, past the nine entries.
  return kHooks[std::countr_zero(static_cast<std::uint32_t>(event))];
}

void Send(SceneObject* target, UiEvent event, const PointerEvent& data) {
  if (event == UiEvent::None) return;
  // Objects are deleted only at the end of a frame, so the object outlives these hooks; a hook
  // may deactivate it, which stops the rest.
  for (int i = 0; target && target->ActiveInHierarchy() && i < target->ComponentCount(); ++i) {
    Component& component = target->ComponentAt(i);
    if (!HandlesEvent(component, event)) continue;
    HookOf(event)(component, data);
  }
}

std::vector<SceneObject*> Chain(SceneObject* from) {
  std::vector<SceneObject*> chain;
  for (SceneObject* at = from; at; at = at->Parent().Get()) chain.push_back(at);
  return chain;
}

}  // namespace

FieldList<EventSystem> EventSystem::ContentFields() {
  return {{"dragThreshold", &EventSystem::dragThreshold, "pixels the pointer moves before a drag begins"}};
}

void EventSystem::OnEnable() {
  World& world = GetWorld();
  Ref<EventSystem>& current = world.State<CurrentEventSystem>().current;
  // The first live system keeps the pointer. A second one returns before it registers, so its
  // OnDisable has nothing to undo.
  if (current && current.Get() != this && current->IsLive()) {
    world.Log().Warning("ui: '" + Object().Path() + "' is a second event system; '" + current->Object().Path() +
                        "' handles the pointer");
    return;
  }
  current = Ref<EventSystem>(*this);
  UiSystem::Of(world);
  InputSystem::Of(world).AddLayer(*this);
  m_registered = true;
}

void EventSystem::OnDisable() {
  if (!m_registered) return;
  m_registered = false;
  World& world = GetWorld();
  if (InputSystem* input = world.GetSystem<InputSystem>()) input->RemoveLayer(*this);
  Ref<EventSystem>& current = world.State<CurrentEventSystem>().current;
  if (current.Get() == this) current.Reset();
  m_hovered.Reset();
  Forget();
  m_hoverTested = false;
}

EventSystem* EventSystem::Current(World& world) {
  EventSystem* current = world.State<CurrentEventSystem>().current.Get();
  return current && current->IsLive() ? current : nullptr;
}

void EventSystem::Forget() {
  m_pressed.Reset();
  m_dragTarget.Reset();
  m_held = m_dragging = false;
  m_carry = {};
}

Graphic* EventSystem::HitAt(World& world, Vec2 screen, Vec3* worldPoint) {
  return HitTest(world, screen, worldPoint, nullptr);
}

// Goes through the live graphics and keeps the one with the highest canvas sort key. With
// `covering` given, it also collects each graphic over the point, including those that take no
// hits, because switching one of them on can change the next result.
Graphic* EventSystem::HitTest(World& world, Vec2 screen, Vec3* worldPoint, std::vector<Ref<Graphic>>* covering) {
  Graphic* best = nullptr;
  std::int64_t bestKey = 0;
  Vec3 bestPoint;
  if (covering) covering->clear();
  // Hierarchy order: a later graphic of the same canvas order is drawn over an earlier one.
  for (Graphic& graphic : world.Live<Graphic>()) {
    Vec3 point;
    if (covering) {
      if (!graphic.Covers(screen, &point)) continue;
      covering->emplace_back(graphic);
      if (!graphic.raycastTarget || !CanvasGroup::AllowsHits(graphic.Object())) continue;
    } else if (!graphic.IsHitAt(screen, &point)) {
      continue;
    }
    const std::int64_t key = graphic.GetCanvas()->SortKey();
    // Equal keys replace the earlier hit: keys 5, 7, 7 choose the third graphic.
    if (!best || key >= bestKey) {
      best = &graphic;
      bestKey = key;
      bestPoint = point;
    }
  }
  if (best && worldPoint) *worldPoint = bestPoint;
  return best;
}

bool EventSystem::Blocks(World& world, Vec2 screenPoint) { return IsLive() && HitAt(world, screenPoint) != nullptr; }

std::optional<Vec2> EventSystem::ScreenPointOf(World&, const SceneObject& object) {
  return ScreenPointAt(object, {0.5f, 0.5f});
}

std::optional<Vec2> EventSystem::ScreenPointAt(const SceneObject& object, Vec2 fraction) {
  const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (const Ref<Canvas>& canvas : at->GetComponents<Canvas>()) {
      if (!canvas->IsEnabled()) continue;
      const UiRect area = rect->Rect();
      return canvas->WorldToScreen(rect->LocalToWorld({area.x + area.width * fraction.x, area.y + area.height * fraction.y}));
    }
  }
  return std::nullopt;
}

// Chooses between holding and dragging for a tap at the point. A click handler at or above the hit
// rules both out; after that a holdable Down handler is preferred to a turnable Drag handler.
// `control` is written only when the answer is Hold or Drag.
TapHold EventSystem::HoldsOnTap(World& world, Vec2 screenPoint, Ref<SceneObject>& control) {
  if (!IsLive()) return TapHold::None;
  Graphic* hit = HitAt(world, screenPoint);
  if (!hit || FindHandler(&hit->Object(), UiEvent::Click)) return TapHold::None;
  if (SceneObject* down = FindHandler(&hit->Object(), UiEvent::Down); down && HoldableOf(*down)) {
    control = Ref<SceneObject>(down);
    return TapHold::Hold;
  }
  SceneObject* dragged = FindHandler(&hit->Object(), UiEvent::Drag);
  const Turnable* turnable = dragged ? TurnableOf(*dragged) : nullptr;
  if (!turnable) return TapHold::None;
  if (!TurnStepOf(world, *turnable)) return TapHold::None;
  control = Ref<SceneObject>(dragged);
  return TapHold::Drag;
}

// Builds the event from the present state. A caller that wants the movement in `delta` must update
// m_lastPosition afterwards; Press updates it first and so reports zero.
PointerEvent EventSystem::MakeEvent(Vec2 screen) {
  PointerEvent event;
  event.pointerId = m_pointerId;
  event.position = screen;
  event.delta = screen - m_lastPosition;
  event.pressPosition = m_pressPosition;
  event.worldPosition = m_lastWorld;
  event.isDragging = m_dragging;
  event.isHeld = m_held;
  if (m_dragging) event.pointerDrag = m_dragTarget.Get();
  return event;
}

void EventSystem::Frame(World& world, const PointerModel& pointers) {
  if (!IsLive()) return;
  // The hit tests below need this frame's rectangles, so layout comes first.
  UiSystem::Of(world).LayoutCanvases(world);
  m_pointerId = pointers.PrimaryId();
  // Only a mouse hovers; before one has reported itself there is nothing to test.
  const bool mouse = m_pointerId == PointerModel::kMouse && pointers.MouseSeen();
  // A hook can disable or remove this system between two edges; the reference shows when it is
  // gone.
  const Ref<EventSystem> self(*this);
  for (const PointerModel::Edge& edge : pointers.PrimaryEdges()) {
    if (!self || !IsLive()) return;
    if (CarryEdge(world, edge)) continue;
    if (edge.down) {
      // Hovering first makes Enter arrive before Down.
      HoverAt(world, edge.position, true);
      Press(world, edge.position);
    } else {
      MoveHeld(edge.position);
      // A tap that picks something up skips Release, so m_held and m_dragTarget stay set for the
      // carry.
      if (PicksUp(world, edge.position)) {
        m_carry.held = true;
        continue;
      }
      Release(world, edge.position);
      if (!mouse) HoverAt(world, edge.position, false);
    }
  }
  if (!self || !IsLive() || CarryFrame(world)) return;
  const Vec2 now = pointers.PrimaryPosition();
  HoverAt(world, now, mouse || pointers.IsPrimaryDown());
  if (m_held) MoveHeld(now);
}

// Flattens what a hit test depends on into comparable values, so HoverAt can skip the test when
// nothing changed. Anything new that affects hits has to be added here, or a resting pointer would
// keep a stale result.
void EventSystem::ReadHitInputs(World& world, std::vector<std::uint32_t>& values, std::vector<std::string>& tags) const {
  values.clear();
  tags.clear();
  const auto add64 = [&](std::uint64_t value) {
    values.push_back(static_cast<std::uint32_t>(value));
    values.push_back(static_cast<std::uint32_t>(value >> 32));
  };
  // The bits of the float (libc++ 14, the web build's, has no std::bit_cast).
  const auto addFloat = [&](float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    values.push_back(bits);
  };
  add64(world.SceneStamp());
  add64(world.PlacementStamp());
  add64(UiSystem::Of(world).Revision());
  // While all else stays the same, the graphics that cover the point stay the same, and only
  // their own switch can change what is hit.
  for (const Ref<Graphic>& graphic : m_hoverCovering) {
    const Graphic* alive = graphic.Get();
    // 2 marks a graphic that is gone, apart from the switch's own 0 and 1.
    values.push_back(alive ? alive->raycastTarget : 2);
  }
  for (CanvasGroup& group : world.Live<CanvasGroup>()) {
    values.push_back(group.blocksRaycasts | (group.ignoreParentGroups << 1));
  }
  for (Canvas& canvas : world.Live<Canvas>()) {
    values.push_back(static_cast<std::uint32_t>(canvas.renderMode));
    values.push_back(static_cast<std::uint32_t>(canvas.sortingOrder));
    values.push_back(canvas.worldCamera.Id().index);
    values.push_back(canvas.worldCamera.Id().generation);
    addFloat(canvas.planeDistance);
    addFloat(canvas.scaleFactor);
  }
  for (Camera& camera : world.Live<Camera>()) {
    addFloat(camera.orthographicSize);
    addFloat(camera.depth);
    addFloat(camera.rect.x);
    addFloat(camera.rect.y);
    addFloat(camera.rect.width);
    addFloat(camera.rect.height);
    tags.push_back(camera.Object().tag);
  }
}

// Updates the hovered object and sends Exit and Enter for the difference. `valid` false means the
// pointer hovers nothing, which exits the old chain and leaves the stored test as it was.
void EventSystem::HoverAt(World& world, Vec2 screen, bool valid) {
  Vec3 point;
  Graphic* hit = nullptr;
  if (valid) {
    ReadHitInputs(world, m_inputsScratch, m_tagsScratch);
    if (m_hoverTested && screen == m_hoverScreen && m_inputsScratch == m_hoverInputs && m_tagsScratch == m_hoverTags) {
      // The same test as last time: nothing it depends on changed, so the same object is hit
      // (and a hit whose object went away changed the scene stamp).
      if (m_hovered == m_hoverObject) {
        if (m_hoverHit) m_lastWorld = m_hoverPoint;
        return;
      }
    }
    hit = HitTest(world, screen, &point, &m_hoverCovering);
    m_hoverTested = true;
    m_hoverScreen = screen;
    m_hoverHit = hit != nullptr;
    m_hoverObject = Ref<SceneObject>(hit ? &hit->Object() : nullptr);
    m_hoverPoint = point;
    // Read again because the test has just replaced m_hoverCovering, whose switches are part of
    // the values.
    ReadHitInputs(world, m_hoverInputs, m_hoverTags);
  }
  if (hit) m_lastWorld = point;
  SceneObject* entered = hit ? &hit->Object() : nullptr;
  if (entered == m_hovered.Get()) return;
  // Objects shared by both chains hear nothing: moving from C under B under A to D under A sends
  // Exit to C and B, then Enter to D. Both loops run from the innermost object outwards.
  const std::vector<SceneObject*> oldChain = Chain(m_hovered.Get());
  const std::vector<SceneObject*> newChain = Chain(entered);
  m_hovered = Ref<SceneObject>(entered);
  const PointerEvent data = MakeEvent(screen);
  for (SceneObject* at : oldChain) {
    if (std::find(newChain.begin(), newChain.end(), at) != newChain.end()) break;
    Send(at, UiEvent::Exit, data);
  }
  for (SceneObject* at : newChain) {
    if (std::find(oldChain.begin(), oldChain.end(), at) != oldChain.end()) break;
    Send(at, UiEvent::Enter, data);
  }
}

void EventSystem::Press(World& world, Vec2 screen) {
  Vec3 point;
  Graphic* hit = HitAt(world, screen, &point);
  // The press is recorded even over empty space; the targets are cleared first, so nothing from an
  // earlier press can receive its events.
  m_held = true;
  m_dragging = false;
  m_pressPosition = m_lastPosition = screen;
  m_pressed.Reset();
  m_dragTarget.Reset();
  if (!hit) return;
  m_lastWorld = point;
  SceneObject* element = &hit->Object();
  SceneObject* down = FindHandler(element, UiEvent::Down);
  const PointerEvent data = MakeEvent(screen);
  if (down) Send(down, UiEvent::Down, data);
  // Looked up after Down was sent, so changes made by its hooks count. The Down handler owns the
  // press; without one, the Click handler does.
  m_pressed = Ref<SceneObject>(down ? down : FindHandler(element, UiEvent::Click));
  m_dragTarget = Ref<SceneObject>(FindHandler(element, UiEvent::Drag));
  m_clickable = true;
}

void EventSystem::MoveHeld(Vec2 screen) {
  if (!m_held || screen == m_lastPosition) return;
  // The distance is measured from the press point, not from the last position: with a threshold of
  // 10, small steps that end (6, 8) away reach length 10 and begin the drag.
  if (!m_dragging && m_dragTarget && (screen - m_pressPosition).Length() >= dragThreshold) {
    m_dragging = true;
    Send(m_dragTarget.Get(), UiEvent::BeginDrag, MakeEvent(screen));
    // A drag taken by another object ends the press: the pressed one gets Up at once and can no
    // longer be clicked. When one object has both roles, it keeps the press.
    if (m_pressed && m_pressed != m_dragTarget) {
      Send(m_pressed.Get(), UiEvent::Up, MakeEvent(screen));
      m_pressed.Reset();
      m_clickable = false;
    }
  }
  if (m_dragging && m_dragTarget) Send(m_dragTarget.Get(), UiEvent::Drag, MakeEvent(screen));
  m_lastPosition = screen;
}

void EventSystem::Release(World& world, Vec2 screen) {
  if (!m_held) return;
  m_held = false;
  Vec3 point;
  Graphic* hit = HitAt(world, screen, &point);
  if (hit) m_lastWorld = point;
  SceneObject* element = hit ? &hit->Object() : nullptr;
  PointerEvent data = MakeEvent(screen);
  if (SceneObject* pressed = m_pressed.Get()) {
    Send(pressed, UiEvent::Up, data);
    // A click needs the release to lead to the same handler as the press, so lifting over another
    // plain child of a button still counts.
    if (m_clickable && FindHandler(element, UiEvent::Click) == pressed) Send(pressed, UiEvent::Click, data);
  }
  if (m_dragging) {
    // Drop comes before EndDrag and still reports isDragging true. EndDrag reports false but keeps
    // pointerDrag, as `data` was built earlier.
    if (SceneObject* drop = FindHandler(element, UiEvent::Drop)) Send(drop, UiEvent::Drop, data);
    data.isDragging = false;
    m_dragging = false;
    if (m_dragTarget) Send(m_dragTarget.Get(), UiEvent::EndDrag, data);
  }
  m_pressed.Reset();
  m_dragTarget.Reset();
  m_lastPosition = screen;
}

bool EventSystem::PicksUp(World& world, Vec2 screen) const {
  if (!AccessModes::Of(world).tapTap || !m_held || m_dragging || !m_dragTarget) return false;
  // A press that wandered farther than the slop is no tap, even when it stayed below the drag
  // threshold.
  if ((screen - m_pressPosition).Length() > CarryState::kTapSlop) return false;
  return CarryableOf(*m_dragTarget) != nullptr;
}

// Returns true when the carry has used up the edge, so Frame does nothing more with it.
bool EventSystem::CarryEdge(World& world, const PointerModel::Edge& edge) {
  if (!m_carry.IsActive()) return false;
  if (!m_dragTarget || !m_dragTarget->ActiveInHierarchy()) {
    // The stage went away under the picked-up element: nothing is carried any more.
    Forget();
    return false;
  }
  bool onHeld = false;
  const std::optional<Vec2> target = CarryTargetAt(world, edge.position, onHeld);
  if (edge.down && m_carry.held && !target && !onHeld) {
    // Neither a target nor the held element: let go at once, and the press goes on to what is there.
    LetGo(world, m_pressPosition);
    return false;
  }
  if (!m_carry.DecidesOn(edge.down)) return true;
  if (!target) {
    LetGo(world, m_pressPosition);
    return true;
  }
  m_carry.Glide(m_lastPosition, *target);
  return true;
}

// Asks the carried element where it would land for the point under the pointer. Empty when nothing
// is hit, when the hit belongs to the carried element itself, or when the element names no target.
std::optional<Vec2> EventSystem::CarryTargetAt(World& world, Vec2 screen, bool& onHeld) {
  Vec3 point;
  Graphic* hit = HitAt(world, screen, &point);
  onHeld = hit && FindHandler(&hit->Object(), UiEvent::Drag) == m_dragTarget.Get();
  const Carryable* carryable = CarryableOf(*m_dragTarget);
  if (!hit || onHeld || !carryable) return std::nullopt;
  std::optional<Vec2> target;
  Dispatch(world.Log(), "Carryable.CarryTarget", [&] { target = carryable->CarryTarget({point.x, point.y}); });
  if (!target) return std::nullopt;
  // The target has only x and y, so the hit's z puts it at the depth that was hit.
  return hit->GetCanvas()->WorldToScreen({target->x, target->y, point.z});
}

// Returns true while the carry replaces the ordinary hover and move. A picked-up element waits;
// during a glide each frame feeds one point through the same hover and drag steps as a real
// pointer, and when no point is left the element is let go.
bool EventSystem::CarryFrame(World& world) {
  if (!m_carry.IsActive()) return false;
  if (!m_dragTarget || !m_dragTarget->ActiveInHierarchy()) {
    Forget();
    return false;
  }
  if (m_carry.held) return true;
  if (const std::optional<Vec2> point = m_carry.NextPoint()) {
    HoverAt(world, *point, true);
    MoveHeld(*point);
    return true;
  }
  LetGo(world, m_carry.to);
  return true;
}

// Ends the carry with a last move and a release, so a drag gets its final position before EndDrag.
// `screen` is a copy, so clearing m_carry first does not change a point taken from m_carry.to.
void EventSystem::LetGo(World& world, Vec2 screen) {
  m_carry = {};
  MoveHeld(screen);
  Release(world, screen);
  if (m_pointerId != PointerModel::kMouse) HoverAt(world, screen, false);
}

}  // namespace engine
