#pragma once

#include "engine/core/math_types.h"

namespace engine {

class SceneObject;

/// Where an object stands in the physics plane: world x, y and the rotation about z.
struct PlanePose {
  Vec2 position;
  float angle = 0;  // degrees, counter-clockwise

  friend bool operator==(const PlanePose&, const PlanePose&) = default;

  /// The object's placement now. Read from the local values for a root turned about z only, so
  /// that a pose written and read back stays exactly equal until something moves the object.
  static PlanePose Of(const SceneObject& object);
  /// Places the object (z and its turn about x and y kept; the turn about z only when `turn`) and
  /// returns the placement read back.
  static PlanePose Write(SceneObject& object, Vec2 position, float degrees, bool turn);
  /// The scale a shape of the object is built with before it is turned by `angle`: the lossy
  /// scale's x and y, y negated where the object's turn mirrors the plane (a half turn about x or
  /// y), since a turn in the plane cannot mirror.
  static Vec2 Scale(const SceneObject& object);
  /// Turns the object about the world's z axis until its right-hand direction makes `degrees`
  /// with the x axis; its turn out of the plane (a tilt, a mirror) is kept.
  static void TurnTo(SceneObject& object, float degrees);
};

}  // namespace engine
