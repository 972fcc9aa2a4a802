/*
 * Places a panel partly or wholly off a 1280 x 720 screen, calls KeepOnScreen and compares its
 * corners in pixels. ScreenCorners converts through the canvas, so the same expectations serve the
 * overlay canvas and the one drawn through a camera.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

// Screen pixels of the element's lower-left and upper-right corners.
std::pair<Vec2, Vec2> ScreenCorners(const RectTransform& rect, const Canvas& canvas) {
  Vec3 corners[4];
  rect.WorldCorners(corners);
  return {canvas.WorldToScreen(corners[0]), canvas.WorldToScreen(corners[2])};
}

TEST(RectTransform, KeepOnScreenMovesTheLeastThatBringsTheElementOnScreen) {
  struct Row {
    const char* name;
    bool throughCamera;
    Vec2 at;    // centre, canvas units from the canvas centre
    Vec2 size;
    Vec2 low;   // expected lower-left corner in pixels
  };
  // Past the right edge, the centre is at 640 + 600 = 1240 and the right side at 1340, so the
  // panel moves 60 left and its corner goes from 1140 to 1080. The oversized panel cannot fit: its
  // left side goes to 0 and its top to 720, which puts the bottom at 720 - 800 = -80.
  const Row rows[] = {{"inside: unmoved", false, {0, 0}, {200, 100}, {540, 310}},
                      {"past the right edge", false, {600, 0}, {200, 100}, {1080, 310}},
                      {"below the bottom and left", false, {-700, -400}, {200, 100}, {0, 0}},
                      {"wider and taller than the screen: top-left kept", false, {300, 300}, {1500, 800}, {0, -80}},
                      {"through a camera, past the top", true, {0, 380}, {200, 100}, {540, 620}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiWorld ui;  // 1280 x 720
    if (row.throughCamera) {
      SceneObject& cameraObject = ui.world.CreateObject("Camera");
      // Off the origin, so that world positions taken for pixels would give a wrong corner.
      cameraObject.transform.SetPosition({30, 0, -10});
      ui.canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
      ui.canvas->worldCamera = Ref<Camera>(cameraObject.AddComponent<Camera>());
    }
    SceneObject& panel = ui.Element("Panel", ui.CanvasObject(), {0, 0}, row.size);
    ui.world.Step();
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    rect.SetAnchoredPosition(row.at);
    rect.KeepOnScreen();
    const auto [low, high] = ScreenCorners(rect, *ui.canvas);
    EXPECT_NEAR(low.x, row.low.x, 0.01);
    EXPECT_NEAR(low.y, row.low.y, 0.01);
    // The width must survive: the element is moved, not shrunk to fit.
    EXPECT_NEAR(high.x - low.x, row.size.x, 0.01);
  }
}

}  // namespace
}  // namespace engine::testing
