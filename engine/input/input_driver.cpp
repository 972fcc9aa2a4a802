/*
 * Turns scripted points into calls on the world's pointer model. Press, Move and Drag resolve
 * their target to screen pixels first and feed nothing when that fails. The last resolved point
 * stays in m_position, where a release happens and the next drag starts. Only Drag and Wait step
 * the world; after the other calls the caller must run a frame for hooks to see the input.
 */
#include "engine/input/input_driver.h"

#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_layer.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

constexpr int kFinger = 0;

}  // namespace

Ref<SceneObject> InputDriver::FindByPath(World& world, std::string_view path) {
  const std::size_t slash = path.find('/');
  // Without a slash the count is npos, so the root name is the whole path.
  const std::string_view rootName = path.substr(0, slash);
  for (Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
    for (const Ref<SceneObject>& root : scene->Roots()) {
      if (root->name != rootName) continue;
      if (slash == std::string_view::npos) return root;
      // Roots may share a name, so a root lacking the rest of the path does not end the search.
      if (Ref<SceneObject> found = root->FindPath(path.substr(slash + 1))) return found;
    }
  }
  return slash == std::string_view::npos ? world.Find(path) : Ref<SceneObject>();
}

InputDriver::InputDriver(World& world, Device device) : m_world(world), m_device(device) { InputSystem::Of(world); }

std::optional<Vec2> InputDriver::Resolve(const InputPoint& at) const {
  if (at.kind == InputPoint::Kind::Screen) return Vec2{at.point.x, at.point.y};
  Vec3 world = at.point;
  if (at.kind == InputPoint::Kind::Object) {
    const Ref<SceneObject> object = FindByPath(m_world, at.path);
    if (!object) {
      m_world.Log().Error("input: no object at '" + at.path + "' to point at");
      return std::nullopt;
    }
    // Layers are asked first: an object one of them shows has a screen point already and needs no
    // main camera.
    for (PointerLayer* layer : InputSystem::Of(m_world).Layers()) {
      if (const std::optional<Vec2> shown = layer->ScreenPointOf(m_world, *object)) return shown;
    }
    world = object->transform.Position();
    if (PhysicsSystem* physics = m_world.GetSystem<PhysicsSystem>()) {
      physics->Sync();
      for (const Ref<Collider2D>& collider : object->GetComponents<Collider2D>()) {
        // The first collider that yields a point wins; z stays the object's own, and without any
        // such collider its position is used.
        if (const std::optional<Vec2> inside = physics->PointInside(*collider)) {
          world = {inside->x, inside->y, world.z};
          break;
        }
      }
    }
  }
  const Ref<Camera> camera = Camera::Main(m_world);
  if (!camera) {
    m_world.Log().Error("input: no main camera to see a world point through");
    return std::nullopt;
  }
  const Vec3 screen = camera->WorldToScreenPoint(world);
  return Vec2{screen.x, screen.y};
}

bool InputDriver::Press(const InputPoint& at) {
  // For a finger this only records the position, since m_down is still false; the touch then
  // starts there.
  if (!Move(at)) return false;
  PointerModel& pointers = InputSystem::Of(m_world).Pointers();
  if (m_device == Device::Mouse) {
    pointers.MouseDown(m_position);
  } else {
    pointers.TouchDown(kFinger, m_position);
  }
  m_down = true;
  return true;
}

bool InputDriver::Move(const InputPoint& to) {
  const std::optional<Vec2> screen = Resolve(to);
  if (!screen) return false;
  m_position = *screen;
  PointerModel& pointers = InputSystem::Of(m_world).Pointers();
  if (m_device == Device::Mouse) {
    pointers.MouseMove(m_position);
  } else if (m_down) {
    pointers.TouchMove(kFinger, m_position);
  }
  return true;
}

bool InputDriver::Drag(const InputPoint& to, int frames, const std::function<bool()>& stop) {
  // Resolved once, so an object that moves during the drag is not followed.
  const std::optional<Vec2> target = Resolve(to);
  if (!target) return false;
  if (frames <= 0) return Move(InputPoint::OnScreen(*target));
  const Vec2 from = m_position;
  for (int i = 1; i <= frames; ++i) {
    if (stop && stop()) break;
    // Counting from 1 makes the last step land on the target: from x = 0 to 100 in 4 frames gives
    // 25, 50, 75, 100.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Move(InputPoint::OnScreen(from + (*target - from) * t));
    m_world.Step();
  }
  return true;
}

void InputDriver::Release() {
  PointerModel& pointers = InputSystem::Of(m_world).Pointers();
  if (m_device == Device::Mouse) {
    pointers.MouseUp(m_position);
  } else {
    pointers.TouchUp(kFinger, m_position);
  }
  m_down = false;
}

void InputDriver::Wait(int frames) {
  for (int i = 0; i < frames; ++i) m_world.Step();
}

}  // namespace engine
