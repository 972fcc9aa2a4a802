/*
 * Projects a point through the camera, if any, then flips y to count from the top.
 */
#include "engine/render/draw_view.h"

#include "engine/render/camera.h"

namespace engine {

Vec2 DrawView::ToRender(Vec3 world) const {
  const Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
  return {screen.x, static_cast<float>(screenHeight) - screen.y};
}

}  // namespace engine
