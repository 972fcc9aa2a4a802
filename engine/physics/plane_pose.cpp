#include "engine/physics/plane_pose.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"

namespace engine {

namespace {

bool IsFlatRoot(const SceneObject& object) {
  if (object.Parent().Get()) return false;
  const Vec3 euler = object.transform.LocalEulerAngles();
  return euler.x == 0 && euler.y == 0;
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped;
}

}  // namespace

PlanePose PlanePose::Of(const SceneObject& object) {
  const Transform& t = object.transform;
  if (IsFlatRoot(object)) {
    const Vec3 p = t.LocalPosition();
    return {{p.x, p.y}, t.LocalEulerAngles().z};
  }
  const Vec3 p = t.Position();
  const Vec3 right = t.Right();
  return {{p.x, p.y}, std::atan2(right.y, right.x) * (180.0f / std::numbers::pi_v<float>)};
}

PlanePose PlanePose::Write(SceneObject& object, Vec2 position, float degrees, bool turn) {
  Transform& t = object.transform;
  if (IsFlatRoot(object)) {
    t.SetLocalPosition({position.x, position.y, t.LocalPosition().z});
    if (turn) t.SetLocalEulerAngles({0, 0, WrapDegrees(degrees)});
    return Of(object);
  }
  t.SetPosition({position.x, position.y, t.Position().z});
  if (turn) {
    Vec3 euler = t.EulerAngles();
    euler.z = WrapDegrees(degrees);
    t.SetEulerAngles(euler);
  }
  return Of(object);
}

}  // namespace engine
