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
};

}  // namespace engine
