/*
 * Checks how a camera converts between screen, viewport and world, and how cameras are chosen and
 * filtered. The mapping tests set a screen size, place an orthographic camera and compare
 * converted points with positions worked out by hand, in both directions. The remaining tests
 * cover the order of active cameras, the choice of the main one by tag, and the layer mask. Screen
 * points count from the lower left, with y upwards.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::TestWorld;

// Depth and tag are set before the camera joins its object. The object then owns the camera, so
// the returned reference is valid only as long as that object keeps it.
Camera& AddCamera(World& world, const std::string& name, float depth, const std::string& tag = "Untagged") {
  SceneObject& object = world.CreateObject(name);
  object.tag = tag;
  auto camera = std::make_unique<Camera>();
  camera->depth = depth;
  return static_cast<Camera&>(object.AddComponent(std::move(camera)));
}

// The 16:9 letterbox of the game manager base, as the templates compute it.
ViewportRect Letterbox(int width, int height) {
  // The screen's aspect relative to 16:9. For 2400x1080 it is 1.25, so the width shrinks to 0.8
  // with 0.1 on each side, or 240 pixels. For 1024x768 it is 0.75, so the height shrinks to 0.75
  // with 0.125 below, or 96 pixels.
  const float a = (static_cast<float>(width) / static_cast<float>(height)) / 1.7777778f;
  if (a < 1) return {0, (1 - a) * 0.5f, 1, a};
  return {(1 - 1 / a) * 0.5f, 0, 1 / a, 1};
}

TEST(Camera, LetterboxedViewportMapsTapsToTheRightWorldPoints) {
  struct Row {
    int width;
    int height;
    PixelRect viewport;  // expected, in pixels
  };
  const Row rows[] = {
      {2400, 1080, {240, 0, 1920, 1080}},  // wider than 16:9: bars left and right
      {1024, 768, {0, 96, 1024, 576}},     // narrower: bars above and below
      {1280, 720, {0, 0, 1280, 720}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    // A new world for each row, so no camera or screen size carries over from the one before.
    TestWorld t;
    t.world.SetScreen({row.width, row.height});
    Camera& camera = AddCamera(t.world, "Main Camera", -1, "MainCamera");
    camera.GetTransform().SetPosition({2, 1, -10});
    camera.rect = Letterbox(row.width, row.height);
    const PixelRect viewport = camera.PixelViewport();
    EXPECT_NEAR(viewport.x, row.viewport.x, 0.05f);
    EXPECT_NEAR(viewport.y, row.viewport.y, 0.05f);
    EXPECT_NEAR(viewport.width, row.viewport.width, 0.05f);
    EXPECT_NEAR(viewport.height, row.viewport.height, 0.05f);
    // The aspect comes from the viewport and not from the whole screen, so it is 16:9 for every
    // row.
    EXPECT_NEAR(camera.Aspect(), 16.0f / 9.0f, 1e-4f);

    // The view reaches 5 units above and below the camera, the default orthographic size, and
    // about 8.89 to each side.
    const float halfWidth = 5 * 16.0f / 9.0f;
    struct Tap {
      Vec2 screen;
      Vec2 world;
    };
    // The camera stands at (2, 1), so the viewport's corners show y from -4 to 6. The last tap is
    // a quarter across and three quarters up: x is 2 - 8.89 / 2, and y is -4 + 0.75 * 10 = 3.5.
    const Tap taps[] = {
        {{row.width / 2.0f, row.height / 2.0f}, {2, 1}},  // the screen's centre is the view's centre
        {{row.viewport.x, row.viewport.y}, {2 - halfWidth, -4}},
        {{row.viewport.x + row.viewport.width, row.viewport.y + row.viewport.height}, {2 + halfWidth, 6}},
        {{row.viewport.x + row.viewport.width * 0.25f, row.viewport.y + row.viewport.height * 0.75f},
         {2 - halfWidth / 2, 3.5f}},
    };
    for (const Tap& tap : taps) {
      const Vec3 world = camera.ScreenToWorldPoint({tap.screen.x, tap.screen.y, 0});
      EXPECT_NEAR(world.x, tap.world.x, 1e-3f);
      EXPECT_NEAR(world.y, tap.world.y, 1e-3f);
      EXPECT_FLOAT_EQ(world.z, -10);  // screen depth 0 lies in the camera's plane
      // The world point lies at z 0 and the camera at -10, so the depth that comes back is the
      // distance 10.
      const Vec3 back = camera.WorldToScreenPoint({tap.world.x, tap.world.y, 0});
      EXPECT_NEAR(back.x, tap.screen.x, 0.05f);
      EXPECT_NEAR(back.y, tap.screen.y, 0.05f);
      EXPECT_FLOAT_EQ(back.z, 10);
    }
    EXPECT_TRUE(viewport.Contains(taps[0].screen));
    EXPECT_TRUE(viewport.Contains(taps[3].screen));
    // One pixel outside the viewport. Where a screen has no bar on that side, the point lies off
    // the screen and must be rejected as well.
    const Vec2 inLeftBar{row.viewport.x - 1, row.height / 2.0f};
    const Vec2 inLowerBar{row.width / 2.0f, row.viewport.y - 1};
    EXPECT_FALSE(viewport.Contains(inLeftBar));
    EXPECT_FALSE(viewport.Contains(inLowerBar));
  }
}

// The screen is twice as wide as high and the size is 2, so the view reaches 2 units up and 4 to
// the side. Depth is added along the view: 10 from a camera at -10 gives z 0.
TEST(Camera, DepthInFrontAndTheCamerasOwnRotation) {
  TestWorld t;
  t.world.SetScreen({1000, 500});
  Camera& camera = AddCamera(t.world, "Main Camera", 0, "MainCamera");
  camera.orthographicSize = 2;
  camera.GetTransform().SetPosition({0, 0, -10});
  EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({500, 250, 10}).z, 0);
  // Turned a quarter to the left, the screen's right edge shows the world above the camera.
  camera.GetTransform().SetEulerAngles({0, 0, 90});
  // The right edge is 4 units along the camera's own x axis, which after the turn points along the
  // world's y axis.
  const Vec3 right = camera.ScreenToWorldPoint({1000, 250, 0});
  EXPECT_NEAR(right.x, 0, 1e-4f);
  EXPECT_NEAR(right.y, 4, 1e-4f);
  // The way back: the same world point lands on the right edge at half height, in viewport units
  // from 0 to 1.
  const Vec3 viewport = camera.WorldToViewportPoint({0, 4, 0});
  EXPECT_NEAR(viewport.x, 1, 1e-4f);
  EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
}

// Active cameras are listed by rising depth and not in the order of creation. "Old" carries the
// main tag but sits on an inactive object, so it is neither listed nor chosen.
TEST(Camera, MainCameraAndActiveCameras) {
  TestWorld t;
  AddCamera(t.world, "UICamera", 5);
  Camera& main = AddCamera(t.world, "Main Camera", -1, "MainCamera");
  AddCamera(t.world, "BackgroundCamera", -100);
  AddCamera(t.world, "Old", -50, "MainCamera").Object().SetActive(false);
  Camera& second = AddCamera(t.world, "Second", 3, "MainCamera");

  std::vector<std::string> names;
  for (const Ref<Camera>& camera : Camera::AllActive(t.world)) names.push_back(camera->Object().name);
  EXPECT_EQ(names, (std::vector<std::string>{"BackgroundCamera", "Main Camera", "Second", "UICamera"}));
  EXPECT_EQ(Camera::Main(t.world), Ref<Camera>(main));
  // Only the component is switched off here while its object stays active, and that is enough to
  // pass the role on to the next tagged camera.
  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(t.world), Ref<Camera>(second));
  // The tag is looked up on each call, so a change takes effect at once.
  second.Object().tag = "Untagged";
  // An untagged camera is never the main one, not even the only one left.
  EXPECT_FALSE(Camera::Main(t.world));
  // The untagged cameras still count as active; only the disabled main camera and "Old" are
  // missing.
  EXPECT_EQ(Camera::AllActive(t.world).size(), 3u);
}

// Each bit of the mask stands for the layer of the same number. The camera needs no world for this
// test.
TEST(Camera, SeesTheLayersOfItsCullingMask) {
  Camera camera;
  camera.cullingMask = (1 << 0) | (1 << 5);
  EXPECT_TRUE(camera.SeesLayer(0));
  EXPECT_TRUE(camera.SeesLayer(5));
  EXPECT_FALSE(camera.SeesLayer(1));
  camera.cullingMask = 0;
  EXPECT_FALSE(camera.SeesLayer(0));
  // All bits are set, so layer 31, the highest of 32, is seen. Layer 32 has no bit and must be
  // turned down by a range check, because shifting a 32-bit value by 32 is undefined.
  camera.cullingMask = -1;
  EXPECT_TRUE(camera.SeesLayer(31));
  EXPECT_FALSE(camera.SeesLayer(32));
}

}  // namespace
}  // namespace engine
