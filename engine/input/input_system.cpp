/*
 * Plays the primary pointer against world colliders once per frame. EarlyFrame settles what was
 * fed, then Input runs the layers, replays the frame's edges in order, and ends with either a
 * carry step or at most one drag. m_pressed links these steps: a press sets it, Send delivers to
 * that object alone, and it outlasts the tap's release when the tap picks the object up.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/dispatcher.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/collider_picker.h"
#include "engine/input/pointer_layer.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace engine {

InputSystem& InputSystem::Of(World& world) {
  if (InputSystem* existing = world.GetSystem<InputSystem>()) return *existing;
  return world.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::AddLayer(PointerLayer& layer) {
  // Adding a layer twice keeps its first place, so it runs once per frame.
  if (std::find(m_layers.begin(), m_layers.end(), &layer) == m_layers.end()) m_layers.push_back(&layer);
}

void InputSystem::RemoveLayer(PointerLayer& layer) {
  m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), &layer), m_layers.end());
}

void InputSystem::EarlyFrame(World& world) {
  // Must come before BeginFrame, which takes in the fed input that this may hold back or change.
  FilterHolds(world);
  m_pointers.BeginFrame();
}

void InputSystem::Input(World& world) {
  // A copy, so that a layer may add or remove layers while it runs.
  const std::vector<PointerLayer*> layers = m_layers;
  // Only a waiting object is let go here; one already gliding to its target is not interrupted.
  if (m_carry.held) {
    // A press on a UI element lets the picked-up object go before the element acts on it.
    for (const PointerModel::Edge& edge : m_pointers.PrimaryEdges()) {
      if (edge.down && Blocked(world, layers, edge.position)) {
        LetGo(world);
        break;
      }
    }
  }
  for (PointerLayer* layer : layers) {
    Dispatch(world.Log(), "PointerLayer.Frame", [&] { layer->Frame(world, m_pointers); });
  }
  bool pressedNow = false;
  for (const PointerModel::Edge& edge : m_pointers.PrimaryEdges()) {
    if (CarryEdge(world, edge)) continue;
    if (edge.down) {
      // Cleared before the checks, so a press that is blocked or hits nothing leaves no earlier
      // object pressed.
      m_pressed.Reset();
      if (Blocked(world, layers, edge.position)) continue;
      const Ref<Collider2D> hit = ColliderPicker::TopmostAt(world, edge.position);
      if (!hit) continue;
      m_pressed = Ref<SceneObject>(hit->Object());
      // Both start at the press, so the press event has a zero delta.
      m_pressPosition = m_lastPosition = edge.position;
      m_dragged = false;
      pressedNow = true;
      Send(world, Kind::Press, edge.position);
    } else if (m_pressed) {
      if (PicksUp(world, edge.position)) {
        // No release is sent and m_pressed stays set, because the carry still needs the object.
        m_carry.held = true;
        continue;
      }
      Send(world, Kind::Release, edge.position);
      m_pressed.Reset();
      pressedNow = false;
    }
  }
  // A carry in progress takes the place of the ordinary drag below.
  if (CarryFrame(world)) return;
  if (m_pressed && m_pointers.IsPrimaryDown() && !pressedNow) {
    // Set before sending, so the first drag event and the later release both report dragging.
    m_dragged = true;
    Send(world, Kind::Drag, m_pointers.PrimaryPosition());
  }
}

bool InputSystem::Blocked(World& world, const std::vector<PointerLayer*>& layers, Vec2 position) const {
  bool blocked = false;
  for (PointerLayer* layer : layers) {
    // Once one layer blocks, the later ones are not asked.
    Dispatch(world.Log(), "PointerLayer.Blocks", [&] { blocked = blocked || layer->Blocks(world, position); });
  }
  return blocked;
}

void InputSystem::Send(World& world, Kind kind, Vec2 position) {
  PointerEvent event;
  event.pointerId = m_pointers.PrimaryId();
  event.position = position;
  // Measured from the last event sent: a press at x = 100 and drags at 110 and 125 give 0, 10 and
  // 15.
  event.delta = position - m_lastPosition;
  event.pressPosition = m_pressPosition;
  event.isDragging = m_dragged;
  if (const Ref<Camera> camera = Camera::Main(world)) {
    const Vec3 p = camera->ScreenToWorldPoint({position.x, position.y, 0});
    event.worldPosition = {p.x, p.y, 0};
  }
  m_lastPosition = position;
  using PointerHook = void (*)(Component&, const PointerEvent&);
  // Indexed by Kind, so the order must match Press, Drag, Release.
  static constexpr PointerHook kHooks[] = {Hooks::PointerPress, Hooks::PointerDrag, Hooks::PointerRelease};
  const PointerHook hook = kHooks[static_cast<int>(kind)];
  // Activity and component count are read again before each hook, so a hook that deactivates the
  // object ends the delivery.
  SceneObject* object = m_pressed.Get();
  // Objects are deleted only at the end of a frame, so the object outlives these hooks.
  for (int i = 0; object && object->ActiveInHierarchy() && i < object->ComponentCount(); ++i) {
    Component& component = object->ComponentAt(i);
    hook(component, event);
  }
}

}  // namespace engine
