/*
 * Checks the conversions between window points, touch fractions, screen pixels counted from the
 * bottom, and renderer pixels counted from the top.
 */
#include "engine/backend/sdl/window_coordinates.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(WindowCoordinates, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
  struct Row {
    const char* name;
    Vec2 window;
    Extent windowSize;
    Extent screen;
    Vec2 expected;
  };
  // Points are scaled by screen over window size, then y is flipped: (100, 50) at two pixels a
  // point is (200, 100) from the top, hence 720 - 100 = 620. An empty window has no scale to
  // divide by and gives (0, 0).
  const Row rows[] = {
      {"top-left corner", {0, 0}, {1280, 720}, {1280, 720}, {0, 720}},
      {"bottom-right corner", {1280, 720}, {1280, 720}, {1280, 720}, {1280, 0}},
      {"centre", {640, 360}, {1280, 720}, {1280, 720}, {640, 360}},
      {"high-density display: two pixels a point", {100, 50}, {640, 360}, {1280, 720}, {200, 620}},
      {"empty window", {10, 10}, {0, 0}, {1280, 720}, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Vec2 screen = WindowToScreen(row.window, row.windowSize, row.screen);
    EXPECT_FLOAT_EQ(screen.x, row.expected.x);
    EXPECT_FLOAT_EQ(screen.y, row.expected.y);
  }
}

TEST(WindowCoordinates, TouchFractionsAndRenderPixels) {
  const Extent screen{800, 600};
  // 0.25 * 800 is 200, and 600 - 0.1 * 600 is 540; flipping back gives 600 - 540 = 60.
  const Vec2 touch = TouchToScreen({0.25f, 0.1f}, screen);
  EXPECT_FLOAT_EQ(touch.x, 200);
  EXPECT_FLOAT_EQ(touch.y, 540);
  // The renderer counts rows from the top, so it undoes the flip.
  const Vec2 render = ScreenToRender(touch, screen);
  EXPECT_FLOAT_EQ(render.x, 200);
  EXPECT_FLOAT_EQ(render.y, 60);
}

}  // namespace
}  // namespace engine::sdl
