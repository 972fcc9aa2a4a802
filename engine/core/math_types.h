#pragma once

#include <cmath>

namespace engine {

/// A 2D vector (world units or screen pixels, as the caller says).
struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector; positions in world units, rotations as Euler angles in degrees.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const;
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

/// Component-wise product.
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

/// A unit quaternion for rotations.
struct Quat {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  /// Rotation from Euler angles in degrees, applied about z, then x, then y.
  static Quat FromEuler(Vec3 degrees);
  /// Euler angles in degrees, each in [0, 360).
  Vec3 ToEuler() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Vec3 Rotate(Vec3 v) const;
  friend Quat operator*(Quat a, Quat b);
};

}  // namespace engine
