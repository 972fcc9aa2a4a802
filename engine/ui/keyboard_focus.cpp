#include "engine/ui/keyboard_focus.h"

#include <algorithm>

#include "engine/core/access_modes.h"
#include "engine/core/world.h"
#include "engine/input/carryable.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_system.h"
#include "engine/input/tappable.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<SceneObject>& in) { return in.Get() == object; });
}

}  // namespace

KeyboardFocus& KeyboardFocus::Of(World& world) { return world.State<KeyboardFocus>(); }

std::optional<Vec2> KeyboardFocus::PointOf(World& world, const SceneObject& object) {
  InputDriver driver(world);
  return driver.Resolve(InputPoint::OnObject(object.Path()));
}

std::vector<Ref<SceneObject>> KeyboardFocus::Order(World& world) {
  std::vector<Ref<SceneObject>> order;
  for (const Ref<Selectable>& control : world.FindComponents<Selectable>()) {
    if (control->IsPressable() && !Contains(order, &control->Object())) order.emplace_back(control->Object());
  }
  const Ref<SceneObject> picked = InputSystem::Of(world).PickedUpObject();
  const Carryable* carried = picked ? CarryableOf(*picked) : nullptr;
  const Ref<Camera> camera = Camera::Main(world);
  for (const Ref<Collider2D>& collider : world.FindComponents<Collider2D>()) {
    SceneObject& object = collider->Object();
    if (!collider->IsEnabled() || Contains(order, &object)) continue;
    if (carried) {
      if (&object == picked.Get()) {
        order.emplace_back(object);
        continue;
      }
      if (CarryableOf(object) || !camera) continue;
      const std::optional<Vec2> point = PointOf(world, object);
      if (!point) continue;
      const Vec3 at = camera->ScreenToWorldPoint({point->x, point->y, 0});
      if (carried->CarryTarget({at.x, at.y})) order.emplace_back(object);
    } else if (CarryableOf(object) || IsTappable(object)) {
      order.emplace_back(object);
    }
  }
  if (!carried) {
    // UI elements that answer a tap without being buttons.
    const LiveComponents<Tappable> tappables = world.Live<Tappable>();
    for (std::size_t i = 0; i < tappables.size(); ++i) {
      SceneObject& object = tappables.ComponentAt(i).Object();
      if (object.GetComponent<RectTransform>() && !Contains(order, &object)) order.emplace_back(object);
    }
  }
  return order;
}

Ref<SceneObject> KeyboardFocus::Focused(World& world) {
  if (m_focused && (!m_focused->ActiveInHierarchy() || !Contains(Order(world), m_focused.Get()))) m_focused.Reset();
  return m_focused;
}

void KeyboardFocus::Key(World& world, FocusKey key) {
  if (!AccessModes::Of(world).keyboard) return;
  switch (key) {
    case FocusKey::Next:
      Step(world, 1);
      break;
    case FocusKey::Previous:
      Step(world, -1);
      break;
    case FocusKey::Activate:
      if (const Ref<SceneObject> focused = Focused(world)) {
        if (const std::optional<Vec2> point = PointOf(world, *focused)) Tap(world, *point);
      }
      break;
    case FocusKey::Cancel:
      if (const Ref<SceneObject> picked = InputSystem::Of(world).PickedUpObject()) {
        if (const std::optional<Vec2> point = PointOf(world, *picked)) Tap(world, *point);
      }
      break;
  }
}

void KeyboardFocus::Step(World& world, int by) {
  const std::vector<Ref<SceneObject>> order = Order(world);
  if (order.empty()) {
    m_focused.Reset();
    return;
  }
  const auto at = std::find_if(order.begin(), order.end(), [&](const Ref<SceneObject>& o) { return o.Get() == m_focused.Get(); });
  const auto size = static_cast<long>(order.size());
  long index = at == order.end() ? (by > 0 ? 0 : size - 1) : ((at - order.begin()) + by + size) % size;
  m_focused = order[static_cast<std::size_t>(index)];
}

void KeyboardFocus::Tap(World& world, Vec2 screen) {
  PointerModel& pointers = InputSystem::Of(world).Pointers();
  pointers.MouseMove(screen);
  pointers.MouseDown(screen);
  pointers.MouseUp(screen);
}

void AddFocusRing(World& world, DrawList& list) {
  if (!AccessModes::Of(world).keyboard) return;
  const Ref<SceneObject> focused = KeyboardFocus::Of(world).Focused(world);
  if (!focused) return;
  const std::optional<Vec2> point = KeyboardFocus::PointOf(world, *focused);
  if (!point) return;
  const ScreenSize screen = world.Screen();
  const int half = std::max(24, screen.height / 12);
  const int thick = std::max(3, screen.height / 160);
  const int x = static_cast<int>(point->x);
  const int y = screen.height - static_cast<int>(point->y);  // render pixels run from the top
  const Color ring{1.0f, 0.8f, 0.0f, 1};
  list.SetClip({0, 0, screen.width, screen.height});
  list.AddFill({x - half, y - half, 2 * half, thick}, ring, focused);
  list.AddFill({x - half, y + half - thick, 2 * half, thick}, ring, focused);
  list.AddFill({x - half, y - half, thick, 2 * half}, ring, focused);
  list.AddFill({x + half - thick, y - half, thick, 2 * half}, ring, focused);
}

}  // namespace engine
