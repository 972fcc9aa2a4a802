// Tap-then-tap: the input system's carrying of a picked-up object (see input_system.h).
#include <cmath>

#include "engine/core/access_modes.h"
#include "engine/core/dispatcher.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/carryable.h"
#include "engine/input/collider_picker.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace engine {

// Whether the press ending at `position` was a tap that picks its object up: the object must still
// be active and carryable, and the pointer at most `kTapSlop` pixels from where it was pressed.
bool InputSystem::PicksUp(World& world, Vec2 position) const {
  if (!AccessModes::Of(world).tapTap || !m_pressed || !m_pressed->ActiveInHierarchy()) return false;
  const Vec2 moved = position - m_pressPosition;
  if (std::hypot(moved.x, moved.y) > kTapSlop) return false;
  return CarryableOf(*m_pressed) != nullptr;
}

// Returns true when the carry uses the edge up, false when nothing is carried.
bool InputSystem::CarryEdge(World& world, const PointerModel::Edge& edge) {
  if (!m_carry.IsActive()) return false;
  if (!m_pressed || !m_pressed->ActiveInHierarchy()) {
    // The stage went away under the picked-up object: nothing is carried any more.
    m_carry = {};
    m_pressed.Reset();
    return false;
  }
  // (A press that a layer takes has let the object go before the layers ran.)
  if (!m_carry.DecidesOn(edge.down)) return true;
  const Ref<Collider2D> hit = ColliderPicker::TopmostAt(world, edge.position);
  const Carryable* carryable = CarryableOf(*m_pressed);
  const Ref<Camera> camera = Camera::Main(world);
  std::optional<Vec2> target;
  // `target` stays empty when the tap hits the carried object itself, so tapping it again lets it
  // go.
  if (carryable && camera && !(hit && &hit->Object() == m_pressed.Get())) {
    const Vec3 point = camera->ScreenToWorldPoint({edge.position.x, edge.position.y, 0});
    Dispatch(world.Log(), "Carryable.CarryTarget", [&] { target = carryable->CarryTarget({point.x, point.y}); });
  }
  if (!target) {
    LetGo(world);
    return true;
  }
  // The target is in world units, but the glide runs in screen pixels.
  const Vec3 screen = camera->WorldToScreenPoint({target->x, target->y, 0});
  m_carry.Glide(m_lastPosition, {screen.x, screen.y});
  return true;
}

// Sends one glide point per frame as a Drag; when none are left, a Release at the glide's end
// finishes the carry.
bool InputSystem::CarryFrame(World& world) {
  if (!m_carry.IsActive()) return false;
  if (!m_pressed || !m_pressed->ActiveInHierarchy()) {
    m_carry = {};
    m_pressed.Reset();
    return false;
  }
  if (m_carry.held) return true;
  if (const std::optional<Vec2> point = m_carry.NextPoint()) {
    m_dragged = true;
    Send(world, Kind::Drag, *point);
    return true;
  }
  // Copied out first, because the next line wipes it.
  const Vec2 to = m_carry.to;
  m_carry = {};
  Send(world, Kind::Release, to);
  m_pressed.Reset();
  return true;
}

// Releases at `m_pressPosition`, not at the point of the deciding tap.
void InputSystem::LetGo(World& world) {
  m_carry = {};
  Send(world, Kind::Release, m_pressPosition);
  m_pressed.Reset();
}

}  // namespace engine
