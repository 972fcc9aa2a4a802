/*
 * Converts world points to render pixels, going through the camera first when there is one.
 */
#include "engine/backend/sdl/paint_context.h"

#include "engine/render/camera.h"

namespace engine::sdl {

Vec2 View::ToRender(Vec3 world) const {
  if (!camera) return ScreenToRender({world.x, world.y}, screen);
  const Vec3 onScreen = camera->WorldToScreenPoint(world);
  return ScreenToRender({onScreen.x, onScreen.y}, screen);
}

}  // namespace engine::sdl
