/*
 * Converts between an object's 3D transform and its position and angle in the xy plane. A root
 * without x or y rotation is read and written through its local values, which are its world values
 * too; other objects go through world position and directions. Write returns the pose read back,
 * so callers can compare later readings with what the transform really stored.
 */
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
  // fmod keeps the sign of its input, so -450 gives -90 and then 270.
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

Vec2 PlanePose::Scale(const SceneObject& object) {
  const Vec3 scale = object.transform.LossyScale();
  if (IsFlatRoot(object)) return {scale.x, scale.y};
  const Vec3 right = object.transform.Right(), up = object.transform.Up();
  // This is the z part of right cross up, negative when the plane is seen from behind. After a
  // half turn about y, right is (-1, 0) and up (0, 1), giving -1; the angle reads 180, and turning
  // (x, -y) by 180 degrees gives the mirrored (-x, y).
  const bool mirrored = right.x * up.y - right.y * up.x < 0;
  return {scale.x, mirrored ? -scale.y : scale.y};
}

PlanePose PlanePose::Write(SceneObject& object, Vec2 position, float degrees, bool turn) {
  Transform& t = object.transform;
  if (IsFlatRoot(object)) {
    t.SetLocalPosition({position.x, position.y, t.LocalPosition().z});
    if (turn) t.SetLocalEulerAngles({0, 0, WrapDegrees(degrees)});
    return Of(object);
  }
  t.SetPosition({position.x, position.y, t.Position().z});
  if (turn) TurnTo(object, WrapDegrees(degrees));
  return Of(object);
}

void PlanePose::TurnTo(SceneObject& object, float degrees) {
  Transform& t = object.transform;
  const Quat rotation = t.Rotation();
  // Without x and y parts the rotation is purely about z, so the Euler z is the angle in the plane
  // and can be set directly.
  if (rotation.x == 0 && rotation.y == 0) {
    Vec3 euler = t.EulerAngles();
    euler.z = degrees;
    t.SetEulerAngles(euler);
    return;
  }
  // Out of the plane the Euler z is not the angle in it (a half turn about y runs it backwards).
  t.SetRotation(Quat::FromEuler({0, 0, degrees - Of(object).angle}) * rotation);
}

}  // namespace engine
