/*
 * Moves a focus over the controls that can be used now and turns keys into pointer input. `Order`
 * rebuilds the list of stops on each call and `Focused` checks the stored focus against it, so a
 * control that drops out of the list loses the focus. Enter becomes a mouse tap at the control's
 * screen point, and an arrow key may press a touch that `KeyUp` lifts later. Stops with inner
 * choices are marked and clicked through their interface instead, with `m_choice` shared by
 * stepping, clicking and marking.
 */
#include "engine/ui/keyboard_focus.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/access_modes.h"
#include "engine/core/dispatcher.h"
#include "engine/core/world.h"
#include "engine/input/carryable.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_system.h"
#include "engine/input/tappable.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/held_control.h"
#include "engine/ui/inner_choices.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<SceneObject>& in) { return in.Get() == object; });
}

/// A point of a turnable control where a tap takes hold of it: its centre, or, where something
/// on it takes taps there (a wheel's box), a point half way to one of its edges.
std::optional<Vec2> GripOf(World& world, SceneObject& control) {
  // The centre is tried first. On an upright control 100 pixels high, the next two points lie 25
  // pixels from its two horizontal edges.
  for (const Vec2 fraction : {Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.25f}, Vec2{0.5f, 0.75f}, Vec2{0.25f, 0.5f}, Vec2{0.75f, 0.5f}}) {
    const std::optional<Vec2> point = EventSystem::ScreenPointAt(control, fraction);
    if (!point) return std::nullopt;
    for (PointerLayer* layer : InputSystem::Of(world).Layers()) {
      Ref<SceneObject> held;
      // The layer must report a drag of this very control; a hold on something lying over it would
      // make the tap act on that instead.
      if (layer->HoldsOnTap(world, *point, held) == TapHold::Drag && held.Get() == &control) return point;
    }
  }
  return std::nullopt;
}

// The stop's count, asked through the dispatcher (an error is logged and gives none).
int ChoiceCountOf(World& world, const InnerChoices& stop) {
  int count = 0;
  // A negative count becomes 0, so callers can treat 0 as the one sign of no choices.
  Dispatch(world.Log(), "InnerChoices.ChoiceCount", [&] { count = std::max(0, stop.ChoiceCount()); });
  return count;
}

}  // namespace

InnerChoices* InnerChoicesOf(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (!component.IsLive()) continue;
    if (auto* found = dynamic_cast<InnerChoices*>(&component)) return found;
  }
  return nullptr;
}

KeyboardFocus& KeyboardFocus::Of(World& world) { return world.State<KeyboardFocus>(); }

std::optional<Vec2> KeyboardFocus::PointOf(World& world, const SceneObject& object) {
  InputDriver driver(world);
  return driver.Resolve(InputPoint::OnObject(object.Path()));
}

// Earlier groups come first in the focus order, and an object that fits several groups keeps its
// first place: a pressable `Selectable` that is also `Holdable` is one stop, among the
// selectables.
std::vector<Ref<SceneObject>> KeyboardFocus::Order(World& world) {
  std::vector<Ref<SceneObject>> order;
  for (const Ref<Selectable>& control : world.FindComponents<Selectable>()) {
    if (control->IsPressable() && !Contains(order, &control->Object())) order.emplace_back(control->Object());
  }
  const Ref<SceneObject> picked = PickedUpObject(world);
  // While an item is picked up the list ends here, with pressable controls and places to put the
  // item, so the groups below cannot offer something else to take hold of.
  if (const Carryable* carried = picked ? CarryableOf(*picked) : nullptr) {
    AddCarryTargets(world, *picked, *carried, order);
    return order;
  }
  for (const Ref<Collider2D>& collider : world.FindComponents<Collider2D>()) {
    SceneObject& object = collider->Object();
    if (collider->IsEnabled() && !Contains(order, &object) && (CarryableOf(object) || IsTappable(object))) {
      order.emplace_back(object);
    }
  }
  AddElements<Carryable>(world, order);
  AddElements<Tappable>(world, order);
  const LiveComponents<Holdable> holdables = world.Live<Holdable>();
  for (std::size_t i = 0; i < holdables.size(); ++i) {
    SceneObject& object = holdables.ComponentAt(i).Object();
    if (!Contains(order, &object)) order.emplace_back(object);
  }
  const LiveComponents<Turnable> turnables = world.Live<Turnable>();
  for (std::size_t i = 0; i < turnables.size(); ++i) {
    SceneObject& object = turnables.ComponentAt(i).Object();
    // A turnable without a step cannot be turned now, so it is no stop.
    if (!Contains(order, &object) && TurnStepOf(world, turnables[i])) order.emplace_back(object);
  }
  const LiveComponents<InnerChoices> stops = world.Live<InnerChoices>();
  for (std::size_t i = 0; i < stops.size(); ++i) {
    SceneObject& object = stops.ComponentAt(i).Object();
    if (!Contains(order, &object) && object.ActiveInHierarchy() && ChoiceCountOf(world, stops[i]) > 0) {
      order.emplace_back(object);
    }
  }
  return order;
}

Ref<SceneObject> KeyboardFocus::PickedUpObject(World& world) {
  if (const Ref<SceneObject> picked = InputSystem::Of(world).PickedUpObject()) return picked;
  const EventSystem* events = EventSystem::Current(world);
  return events ? events->PickedUpObject() : Ref<SceneObject>();
}

void KeyboardFocus::AddCarryTargets(World& world, SceneObject& picked, const Carryable& carried,
                                    std::vector<Ref<SceneObject>>& order) {
  // Named targets are used as they are. With an empty list, the item is asked about the point of
  // each enabled collider instead.
  const std::vector<Ref<SceneObject>> targets = carried.CarryTargets();
  if (!targets.empty()) {
    // The item is a stop too, so that a tap on it can end the carry without a target.
    if (!Contains(order, &picked)) order.emplace_back(picked);
    for (const Ref<SceneObject>& target : targets) {
      if (target && target->ActiveInHierarchy() && !Contains(order, target.Get())) order.push_back(target);
    }
    return;
  }
  const Ref<Camera> camera = Camera::Main(world);
  for (const Ref<Collider2D>& collider : world.FindComponents<Collider2D>()) {
    SceneObject& object = collider->Object();
    if (!collider->IsEnabled() || Contains(order, &object)) continue;
    if (&object == &picked) {
      order.emplace_back(object);
      continue;
    }
    // Other carryable objects are not offered as targets here, and without a main camera no point
    // can be converted to ask about.
    if (CarryableOf(object) || !camera) continue;
    const std::optional<Vec2> point = PointOf(world, object);
    if (!point) continue;
    // `CarryTarget` is asked with a world point, while `PointOf` gives screen pixels.
    const Vec3 at = camera->ScreenToWorldPoint({point->x, point->y, 0});
    if (carried.CarryTarget({at.x, at.y})) order.emplace_back(object);
  }
}

template <class Interface>
void KeyboardFocus::AddElements(World& world, std::vector<Ref<SceneObject>>& order) {
  const LiveComponents<Interface> found = world.Live<Interface>();
  for (std::size_t i = 0; i < found.size(); ++i) {
    if constexpr (std::is_same_v<Interface, Tappable>) {
      // The check is compiled for `Tappable` alone, so `Carryable` needs no such method.
      if (!found[i].TakesTapsNow()) continue;
    }
    SceneObject& object = found.ComponentAt(i).Object();
    // Requiring a rectangle limits this to UI elements; objects with colliders were gathered
    // before.
    if (object.GetComponent<RectTransform>() && !Contains(order, &object)) order.emplace_back(object);
  }
}

Ref<SceneObject> KeyboardFocus::Focused(World& world) {
  // Being active is not enough: a button that is no longer pressable, or a control left out while
  // an item is carried, also loses the focus.
  if (m_focused && (!m_focused->ActiveInHierarchy() || !Contains(Order(world), m_focused.Get()))) m_focused.Reset();
  return m_focused;
}

void KeyboardFocus::Key(World& world, FocusKey key) {
  if (!AccessModes::Of(world).keyboard) return;
  InputSystem& input = InputSystem::Of(world);
  switch (key) {
    case FocusKey::Next:
      Step(world, 1);
      break;
    case FocusKey::Previous:
      Step(world, -1);
      break;
    case FocusKey::Activate:
      // A held control takes Enter before the focus does, so the second Enter lets go wherever the
      // focus is.
      if (input.HeldControl()) {
        input.LetGoHeld();
      } else if (const Ref<SceneObject> focused = Focused(world)) {
        if (!PickedUpObject(world)) {
          // Taps on a picked-up item's targets keep the place of the item itself.
          std::vector<Ref<SceneObject>> order = Order(world);
          const auto at = std::find(order.begin(), order.end(), focused);
          // Puts the tapped object first and keeps the cyclic order: with stops A, B, C, D and the
          // focus on C, `m_resume` becomes C, D, A, B. `Resume` relies on the tapped object being
          // in front.
          std::rotate(order.begin(), at, order.end());
          m_resume = std::move(order);
        }
        if (InnerChoices* stop = InnerChoicesOf(*focused)) {
          const int choice = FocusedChoice(world);
          if (choice >= 0) Dispatch(world.Log(), "InnerChoices.ClickChoice", [&] { stop->ClickChoice(choice); });
          break;
        }
        // The centre of a turnable may belong to something that takes the tap itself, so a grip
        // point is looked for; without one no tap is sent.
        const std::optional<Vec2> point = TurnableOf(*focused) ? GripOf(world, *focused) : PointOf(world, *focused);
        if (point) Tap(world, *point);
      }
      break;
    case FocusKey::Cancel:
      if (input.HeldControl()) {
        input.LetGoHeld();
      } else if (const Ref<SceneObject> picked = PickedUpObject(world)) {
        // Tapping the picked-up item itself ends the carry without choosing a target.
        if (const std::optional<Vec2> point = PointOf(world, *picked)) Tap(world, *point);
      }
      break;
    case FocusKey::Left:
    case FocusKey::Right:
    case FocusKey::Up:
    case FocusKey::Down:
      Arrow(world, key);
      break;
  }
  UpdateMark(world);
}

void KeyboardFocus::ScanStep(World& world) {
  if (!AccessModes::Of(world).keyboard) return;
  const Ref<SceneObject> focused = Focused(world);
  const InnerChoices* stop = focused ? InnerChoicesOf(*focused) : nullptr;
  // Choices are walked before the next stop: with three choices the scan goes 0, 1, 2 and then
  // leaves. `FocusedChoice` has also clamped `m_choice` before it is raised.
  if (stop && FocusedChoice(world) + 1 < ChoiceCountOf(world, *stop)) {
    ++m_choice;
  } else {
    Step(world, 1);
  }
  UpdateMark(world);
}

int KeyboardFocus::FocusedChoice(World& world) {
  const Ref<SceneObject> focused = Focused(world);
  const InnerChoices* stop = focused ? InnerChoicesOf(*focused) : nullptr;
  if (!stop) return -1;
  const int count = ChoiceCountOf(world, *stop);
  if (count <= 0) return -1;
  // The stop may offer fewer choices than before: a stored 4 with three choices left becomes 2.
  // The result is written back, so later steps start from it.
  m_choice = std::clamp(m_choice, 0, count - 1);
  return m_choice;
}

void KeyboardFocus::UpdateMark(World& world) {
  const Ref<SceneObject> focused = Focused(world);
  InnerChoices* stop = focused ? InnerChoicesOf(*focused) : nullptr;
  // The stop left behind must be told to clear its mark, since it draws the mark itself and would
  // go on showing it.
  if (m_marked && m_marked != focused) {
    if (InnerChoices* left = InnerChoicesOf(*m_marked)) {
      Dispatch(world.Log(), "InnerChoices.MarkChoice", [&] { left->MarkChoice(-1); });
    }
  }
  m_marked = stop ? focused : Ref<SceneObject>();
  if (!stop) return;
  const int choice = FocusedChoice(world);
  Dispatch(world.Log(), "InnerChoices.MarkChoice", [&] { stop->MarkChoice(choice); });
}

void KeyboardFocus::Arrow(World& world, FocusKey key) {
  const bool onwards = key == FocusKey::Right || key == FocusKey::Down;
  InputSystem& input = InputSystem::Of(world);
  if (const Ref<SceneObject> held = input.HeldControl(); held && input.HeldKind() == TapHold::Drag) {
    const Turnable* turnable = TurnableOf(*held);
    if (const std::optional<Vec2> step = turnable ? TurnStepOf(world, *turnable) : std::nullopt) {
      // Left and Up send the opposite move: a step of {0, 40} becomes {0, -40}.
      input.TurnHeld(onwards ? *step : Vec2{} - *step);
    }
    // Returns even when there was no step, so arrows do not move the focus away from a control
    // being dragged.
    return;
  }
  if (const Ref<SceneObject> focused = Focused(world)) {
    if (const InnerChoices* stop = InnerChoicesOf(*focused)) {
      const int count = ChoiceCountOf(world, *stop);
      // Adding `count - 1` steps back without going below zero: of three choices, back from 0
      // gives (0 + 2) % 3 = 2, and onwards from 2 gives 0.
      if (count > 0) m_choice = (FocusedChoice(world) + (onwards ? 1 : count - 1)) % count;
      return;
    }
  }
  // A repeated key-down while the key is held must neither press a second touch nor move the
  // focus.
  if (std::any_of(m_heldKeys.begin(), m_heldKeys.end(), [&](const HeldKey& held) { return held.key == key; })) return;
  const LiveComponents<Holdable> holdables = world.Live<Holdable>();
  for (std::size_t i = 0; i < holdables.size(); ++i) {
    if (holdables[i].HoldKey() != key) continue;
    const std::optional<Vec2> point = PointOf(world, holdables.ComponentAt(i).Object());
    if (!point) continue;
    // The pointer id is derived from the key, so different arrow keys hold their controls with
    // separate touches. The point is kept because `KeyUp` lifts the touch where it went down, even
    // if the control has moved since.
    const HeldKey held{key, PointerModel::kKeys - static_cast<int>(key), *point};
    input.Pointers().TouchDown(held.pointer, held.at);
    m_heldKeys.push_back(held);
    return;
  }
  // Reached when no holdable with a screen point names this key; the arrow then works like Next or
  // Previous.
  Step(world, onwards ? 1 : -1);
}

// Does not ask for the keyboard mode, unlike `Key`, so a touch pressed earlier is still lifted if
// the mode is switched off while the key is down.
void KeyboardFocus::KeyUp(World& world, FocusKey key) {
  const auto held = std::find_if(m_heldKeys.begin(), m_heldKeys.end(), [&](const HeldKey& h) { return h.key == key; });
  if (held == m_heldKeys.end()) return;
  InputSystem::Of(world).Pointers().TouchUp(held->pointer, held->at);
  m_heldKeys.erase(held);
}

void KeyboardFocus::Step(World& world, int by) {
  const std::vector<Ref<SceneObject>> order = Order(world);
  if (order.empty()) {
    m_focused.Reset();
    return;
  }
  const auto at = std::find_if(order.begin(), order.end(), [&](const Ref<SceneObject>& o) { return o.Get() == m_focused.Get(); });
  // The focused control has left the order, or there was none, and an earlier Enter left a list to
  // return by.
  if (at == order.end() && !m_resume.empty()) {
    Resume(world, by);
    return;
  }
  const auto size = static_cast<long>(order.size());
  // Adding `size` keeps the remainder from going negative: of four stops, back from index 0 gives
  // (0 - 1 + 4) % 4 = 3. Without a current stop, a step on starts at the first and a step back at
  // the last.
  long index = at == order.end() ? (by > 0 ? 0 : size - 1) : ((at - order.begin()) + by + size) % size;
  MoveTo(world, order[static_cast<std::size_t>(index)], by);
}

void KeyboardFocus::MoveTo(World& world, Ref<SceneObject> object, int by) {
  m_focused = object;
  const InnerChoices* stop = object ? InnerChoicesOf(*object) : nullptr;
  // Going back enters a stop at its last choice, so the choices are met in reverse. An empty stop
  // gives -1 here, which `FocusedChoice` handles.
  m_choice = stop && by < 0 ? ChoiceCountOf(world, *stop) - 1 : 0;
}

void KeyboardFocus::Resume(World& world, int by) {
  const std::vector<Ref<SceneObject>> order = Order(world);
  if (order.empty()) return;
  // If the tapped object is gone or inactive, its old neighbours are not tried and the focus goes
  // to an end of the current order.
  const bool tappedIsThere = !m_resume.empty() && m_resume.front() && m_resume.front()->ActiveInHierarchy();
  if (tappedIsThere) {
    // The tapped object itself, then onwards from it (or back from it for a step back).
    const std::size_t count = m_resume.size();
    for (std::size_t i = 0; i < count; ++i) {
      // With `m_resume` as C, D, A, B, a step on tries them in that order and a step back tries C,
      // B, A, D; the first one still in the order gets the focus.
      const Ref<SceneObject>& candidate = m_resume[by >= 0 || i == 0 ? i : count - i];
      if (Contains(order, candidate.Get())) {
        MoveTo(world, candidate, by);
        UpdateMark(world);
        return;
      }
    }
  }
  MoveTo(world, by >= 0 ? order.front() : order.back(), by);
  UpdateMark(world);
}

// Press and release share one point, so the pointer covers no distance that could start a drag.
void KeyboardFocus::Tap(World& world, Vec2 screen) {
  PointerModel& pointers = InputSystem::Of(world).Pointers();
  pointers.MouseMove(screen);
  pointers.MouseDown(screen);
  pointers.MouseUp(screen);
}

FocusRingLook FocusRingLookOf(ScreenSize screen) {
  // The lower limits keep the ring visible on small screens: a height of 720 gives a half size of
  // 60 and a thickness of 4, while 240 gives 24 and 3 instead of 20 and 1.
  return {std::max(24, screen.height / 12), std::max(3, screen.height / 160), Color{1.0f, 0.8f, 0.0f, 1}};
}

void AddFocusRing(World& world, DrawList& list) {
  if (!AccessModes::Of(world).keyboard) return;
  const Ref<SceneObject> focused = KeyboardFocus::Of(world).Focused(world);
  // A stop with inner choices shows its own mark, set by `UpdateMark`, so a ring would be a second
  // one.
  if (!focused || InnerChoicesOf(*focused)) return;
  const std::optional<Vec2> point = KeyboardFocus::PointOf(world, *focused);
  if (!point) return;
  const ScreenSize screen = world.Screen();
  const auto [half, thick, ring] = FocusRingLookOf(screen);
  const int x = static_cast<int>(point->x);
  const int y = screen.height - static_cast<int>(point->y);  // render pixels run from the top
  // Opens the clip to the full screen, so that a narrower one set before cannot cut the ring.
  list.SetClip({0, 0, screen.width, screen.height});
  // Four strips form a hollow square. With the point at {100, 200} on a screen 720 high, it spans
  // 40 to 160 across and 460 to 580 down. The strips overlap at the corners, which does not show
  // because the colour is opaque.
  list.AddFill({x - half, y - half, 2 * half, thick}, ring, focused);
  list.AddFill({x - half, y + half - thick, 2 * half, thick}, ring, focused);
  list.AddFill({x - half, y - half, thick, 2 * half}, ring, focused);
  list.AddFill({x + half - thick, y - half, thick, 2 * half}, ring, focused);
}

}  // namespace engine
