/*
 * Picks one collider for a screen point. Physics gives the colliders at the mapped world point,
 * the camera's layers and the clip test drop some, and a single scan keeps the best of the rest.
 * Draw order and distance are worked out once per candidate, while the hierarchy path is built
 * only when both tie. Nothing is kept between calls.
 */
#include "engine/input/collider_picker.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_order_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/clip_source.h"

namespace engine {

namespace {

std::int64_t DrawOrderOf(const SceneObject& object) {
  // The first source among the components decides; any later one is ignored.
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (const auto* source = dynamic_cast<const DrawOrderSource*>(&object.ComponentAt(i))) return source->DrawOrder();
  }
  return 0;
}

/// Sibling indices from the scene down to the object, after the scene's rank; a later object in
/// depth-first order compares greater.
std::vector<int> HierarchyPlace(World& world, const SceneObject& object) {
  // Filled from the object upwards and then reversed, so comparison starts at the scene. A
  // parent's list is a prefix of its child's and so compares less: {0, 2} before {0, 2, 1}.
  std::vector<int> place;
  for (const SceneObject* o = &object; o; o = o->Parent().Get()) place.push_back(o->SiblingIndex());
  place.push_back(object.GetScene() == &world.PersistentScene() ? 1 : 0);
  std::reverse(place.begin(), place.end());
  return place;
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Ref<Collider2D> ColliderPicker::TopmostAt(World& world, Vec2 screenPoint) {
  const Ref<Camera> camera = Camera::Main(world);
  if (!camera) return {};
  return TopmostAt(world, *camera, screenPoint);
}

Ref<Collider2D> ColliderPicker::TopmostAt(World& world, const Camera& camera, Vec2 screenPoint) {
  if (!camera.PixelViewport().Contains(screenPoint)) return {};
  PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
  if (!physics) return {};
  const Vec3 point = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  const Vec3 eye = camera.GetTransform().Position();
  const Vec3 forward = camera.GetTransform().Forward();

  struct Candidate {
    Ref<Collider2D> collider;
    std::int64_t order = 0;
    float distance = 0;
  };
  std::vector<Candidate> candidates;
  for (const Ref<Collider2D>& hit : physics->CollidersAt({point.x, point.y})) {
    const SceneObject& object = hit->Object();
    if (!camera.SeesLayer(object.layer) || !IsShownAt(object, screenPoint)) continue;
    // Distance is depth along the view direction, so an offset to the side does not count.
    candidates.push_back({hit, DrawOrderOf(object), Dot(object.transform.Position() - eye, forward)});
  }
  if (candidates.empty()) return {};
  auto onTop = [&](const Candidate& a, const Candidate& b) {
    if (a.order != b.order) return a.order > b.order;
    if (a.distance != b.distance) return a.distance < b.distance;
    return HierarchyPlace(world, a.collider->Object()) > HierarchyPlace(world, b.collider->Object());
  };
  const Candidate* best = &candidates.front();
  for (const Candidate& candidate : candidates) {
    // On a full tie, as with two colliders of one object, the earlier hit stays.
    if (onTop(candidate, *best)) best = &candidate;
  }
  return best->collider;
}

}  // namespace engine
