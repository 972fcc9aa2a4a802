/*
 * Converts between the window's and renderer's coordinates, where y runs down, and the engine's,
 * where it runs up.
 */
#include "engine/backend/sdl/window_coordinates.h"

namespace engine::sdl {

Vec2 WindowToScreen(Vec2 window, Extent windowSize, Extent screen) {
  if (windowSize.width <= 0 || windowSize.height <= 0) return {};
  const float sx = static_cast<float>(screen.width) / static_cast<float>(windowSize.width);
  const float sy = static_cast<float>(screen.height) / static_cast<float>(windowSize.height);
  // In an 800x600 window with a 1600x1200 screen, (100, 50) becomes (200, 1100).
  return {window.x * sx, static_cast<float>(screen.height) - window.y * sy};
}

Vec2 TouchToScreen(Vec2 fraction, Extent screen) {
  return {fraction.x * static_cast<float>(screen.width), (1 - fraction.y) * static_cast<float>(screen.height)};
}

Vec2 ScreenToRender(Vec2 screenPoint, Extent screen) {
  return {screenPoint.x, static_cast<float>(screen.height) - screenPoint.y};
}

}  // namespace engine::sdl
