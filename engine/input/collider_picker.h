#pragma once

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class Collider2D;
class World;

/// Finds the collider a press lands on.
///
/// A screen point is seen through a camera: it must lie inside the camera's viewport, and it is
/// mapped to the world point in the camera's plane. Of the live colliders with a shape containing
/// that point (x, y), on objects whose layer the camera sees and that no mask (`ClipSource`)
/// hides there, the topmost wins: the highest draw order (`DrawOrderSource` on the collider's
/// object, 0 without), then the nearest to the camera along its view, then the one later in the
/// hierarchy (the persistent scene after the active one).
class ColliderPicker {
 public:
  /// Through the main camera; null when there is no main camera or no collider there.
  static Ref<Collider2D> TopmostAt(World& world, Vec2 screenPoint);
  static Ref<Collider2D> TopmostAt(World& world, const Camera& camera, Vec2 screenPoint);
};

}  // namespace engine
