/*
 * Implements vector normalization and quaternion rotation, with Euler angles in degrees at the
 * interface and radians inside. FromEuler and ToEuler share one order, y * x * z, and must change
 * together.
 */
#include "engine/core/math_types.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The axis must have unit length. Half the angle goes in: 90 degrees about y gives (0, 0.7071, 0,
// 0.7071).
Quat AxisAngle(float ax, float ay, float az, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Values a hair under 360 print and compare as 360; fold them to 0.
  if (wrapped >= 359.9999f) wrapped = 0;
  return wrapped;
}

}  // namespace

Vec3 Vec3::Normalized() const {
  const float length = Length();
  // Avoids dividing by a length at or near zero.
  if (length < 1e-5f) return {};
  return *this * (1.0f / length);
}

// The product applies b first, then a, so FromEuler turns about z, then x, then y.
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::FromEuler(Vec3 degrees) {
  return AxisAngle(0, 1, 0, degrees.y) * AxisAngle(1, 0, 0, degrees.x) * AxisAngle(0, 0, 1, degrees.z);
}

// Holds for unit quaternions only; t below is 2(q x v).
Vec3 Quat::Rotate(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  const Vec3 q{x, y, z};
  const Vec3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z), 2 * (q.x * v.y - q.y * v.x)};
  return {v.x + w * t.x + (q.y * t.z - q.z * t.y), v.y + w * t.y + (q.z * t.x - q.x * t.z),
          v.z + w * t.z + (q.x * t.y - q.y * t.x)};
}

Vec3 Quat::ToEuler() const {
  // Rotation matrix entries needed for the y * x * z decomposition.
  const float r02 = 2 * (x * z + w * y);
  const float r10 = 2 * (x * y + w * z);
  const float r11 = 1 - 2 * (x * x + z * z);
  const float r12 = 2 * (y * z - w * x);
  const float r22 = 1 - 2 * (x * x + y * y);
  const float r00 = 1 - 2 * (y * y + z * z);
  const float r20 = 2 * (x * z - w * y);

  // Rounding can push the value just past 1, where asin would return NaN.
  const float sinX = std::clamp(-r12, -1.0f, 1.0f);
  const float ax = std::asin(sinX);
  float ay = 0;
  float az = 0;
  if (std::fabs(sinX) < 0.9999f) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // Near 90 degrees up or down, y and z turn about the same axis and only their combination is
    // known; y takes it all and z stays 0.
    ay = std::atan2(-r20, r00);
  }
  return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

}  // namespace engine
