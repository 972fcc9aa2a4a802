/*
 * Converts a screen position to a 2D world position through the main camera and drops the depth,
 * throwing when there is no such camera instead of returning a made-up point.
 */
#include "templates/dragdrop/pointer_world_point.h"

#include "engine/core/engine_errors.h"
#include "engine/render/camera.h"

namespace DragAndDrop {

engine::Vec2 PointerWorldPoint(engine::World& world, engine::Vec2 screen) {
  const engine::Ref<engine::Camera> camera = engine::Camera::Main(world);
  if (!camera) throw engine::MissingReferenceError("there is no main camera to follow the pointer through");
  const engine::Vec3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {point.x, point.y};
}

}  // namespace DragAndDrop
