#include <gtest/gtest.h>

#include <optional>

#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using testing::UiWorld;

TEST(CanvasScaler, ScaleWithScreenSizeFitsTheReferenceResolution) {
  struct Row {
    const char* name;
    ScreenSize screen;
    ScreenMatchMode mode;
    float match;
    float expected;
  };
  const Row rows[] = {
      {"expand, same aspect", {1280, 720}, ScreenMatchMode::Expand, 0, 1280.0f / 1920},
      {"expand, taller screen keeps the width", {1080, 1920}, ScreenMatchMode::Expand, 0, 1080.0f / 1920},
      {"expand, wider screen keeps the height", {2400, 1080}, ScreenMatchMode::Expand, 0, 1},
      {"shrink, wider screen keeps the width", {2400, 1080}, ScreenMatchMode::Shrink, 0, 2400.0f / 1920},
      {"match height", {2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
      {"match halfway", {3840, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
      {"no screen yet", {0, 0}, ScreenMatchMode::Expand, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiWorld ui;
    ui.world.SetScreen(row.screen);
    CanvasScaler& scaler = ui.CanvasObject().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.screenMatchMode = row.mode;
    scaler.matchWidthOrHeight = row.match;
    ui.world.Step();

    EXPECT_NEAR(ui.canvas->ScaleFactor(), row.expected, 1e-5);
    // The canvas rectangle is the screen in canvas units.
    const Vec2 size = ui.CanvasObject().GetComponent<RectTransform>()->Size();
    EXPECT_NEAR(size.x * row.expected, static_cast<float>(row.screen.width), 1e-2);
    EXPECT_NEAR(size.y * row.expected, static_cast<float>(row.screen.height), 1e-2);
  }
}

TEST(RectTransform, AnchorsPlaceAndStretchWithTheParent) {
  UiWorld ui;
  SceneObject& bar = ui.Element("Bar", ui.CanvasObject(), {0, 0}, {-40, 50});
  RectTransform& barRect = *bar.GetComponent<RectTransform>();
  barRect.SetAnchorMin({0, 1});  // stretched along the top edge, 20 units in on both sides
  barRect.SetAnchorMax({1, 1});
  barRect.SetPivot({0.5f, 1});
  SceneObject& corner = ui.Element("Corner", ui.CanvasObject(), {0, 0}, {10, 10});
  RectTransform& cornerRect = *corner.GetComponent<RectTransform>();
  cornerRect.SetAnchorMin({1, 0});
  cornerRect.SetAnchorMax({1, 0});
  ui.world.Step();

  EXPECT_FLOAT_EQ(barRect.Size().x, 1240);
  EXPECT_FLOAT_EQ(bar.transform.Position().y, 720);
  EXPECT_FLOAT_EQ(corner.transform.Position().x, 1280);

  // Moving the transform moves the element; its anchored position follows.
  corner.transform.SetPosition({1270, 10, 0});
  EXPECT_FLOAT_EQ(cornerRect.AnchoredPosition().x, -10);
  // A resized screen keeps each element's place relative to its anchors.
  ui.world.SetScreen({1000, 500});
  ui.world.Step();
  EXPECT_FLOAT_EQ(barRect.Size().x, 960);
  EXPECT_FLOAT_EQ(bar.transform.Position().y, 500);
  EXPECT_FLOAT_EQ(corner.transform.Position().x, 990);
  EXPECT_FLOAT_EQ(cornerRect.AnchoredPosition().x, -10);
}

// Layout runs again only for what changed: every kind of write, made once the scene has settled,
// must still be laid out at the next frame.
TEST(RectTransform, WritesAfterTheSceneSettledAreLaidOutAtTheNextFrame) {
  UiWorld ui;
  SceneObject& panel = ui.Element("Panel", ui.CanvasObject(), {0, 0}, {400, 200});
  RectTransform& panelRect = *panel.GetComponent<RectTransform>();
  SceneObject& badge = ui.Element("Badge", panel, {0, 0}, {20, 20});
  RectTransform& badgeRect = *badge.GetComponent<RectTransform>();
  badgeRect.SetAnchorMin({1, 1});  // the panel's top-right corner
  badgeRect.SetAnchorMax({1, 1});
  SceneObject& hidden = ui.Element("Hidden", panel, {0, 0}, {20, 20});
  hidden.SetActive(false);
  RectTransform& hiddenRect = *hidden.GetComponent<RectTransform>();
  for (int i = 0; i < 3; ++i) ui.world.Step();
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 640 + 200);

  panelRect.SetSizeDelta({600, 200});  // the parent grows: the child on its corner follows
  ui.world.Step();
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 640 + 300);

  badgeRect.SetAnchoredPosition({-10, 0});
  ui.world.Step();
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 640 + 290);

  panelRect.SetSizeDelta({800, 200});  // the parent and the child written in the same frame
  badgeRect.SetAnchoredPosition({-20, 0});
  ui.world.Step();
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 640 + 400 - 20);
  panelRect.SetSizeDelta({600, 200});
  badgeRect.SetAnchoredPosition({-10, 0});
  ui.world.Step();
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 640 + 290);

  badge.transform.SetPosition({900, 400, 0});  // moved by its transform: the field follows
  ui.world.Step();
  EXPECT_FLOAT_EQ(badgeRect.AnchoredPosition().x, 900 - 940);
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 900);

  hiddenRect.SetAnchoredPosition({50, 0});  // inactive elements are laid out too
  ui.world.Step();
  EXPECT_FLOAT_EQ(hidden.transform.Position().x, 640 + 50);

  ui.world.SetScreen({1000, 500});  // the canvas itself changes: everything follows
  ui.world.Step();
  EXPECT_FLOAT_EQ(badge.transform.Position().x, 500 + 300 - 40);
  EXPECT_FLOAT_EQ(panel.transform.Position().y, 250);

  // Nothing written: nothing moves, to the last bit.
  const Vec3 before = badge.transform.LocalPosition();
  for (int i = 0; i < 3; ++i) ui.world.Step();
  EXPECT_EQ(badge.transform.LocalPosition(), before);
}

TEST(Canvas, AScreenSpaceCameraCanvasIsHitThroughItsCamerasViewport) {
  UiWorld ui;
  SceneObject& cameraObject = ui.world.CreateObject("UICamera");
  cameraObject.transform.SetPosition({50, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.rect = {0.25f, 0, 0.5f, 1};  // letterboxed: the middle half of the screen
  ui.canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  ui.canvas->worldCamera = Ref<Camera>(camera);
  ui.canvas->planeDistance = 5;
  Image& corner = ui.ImageElement("Corner", ui.CanvasObject(), {0, 0}, {100, 100});
  RectTransform& rect = *corner.Object().GetComponent<RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  ui.world.Step();

  // The canvas covers the viewport (320..960 pixels across) in the camera's view, 5 units ahead.
  EXPECT_FLOAT_EQ(ui.CanvasObject().GetComponent<RectTransform>()->Size().x, 640);
  EXPECT_NEAR(ui.CanvasObject().transform.Position().z, -5, 1e-4);
  EXPECT_NE(EventSystem::HitAt(ui.world, {330, 10}), nullptr);
  EXPECT_EQ(EventSystem::HitAt(ui.world, {310, 10}), nullptr);  // on the bar beside the viewport
  EXPECT_EQ(EventSystem::HitAt(ui.world, {430, 10}), nullptr);
  const std::optional<Vec2> local = rect.ScreenToLocalPoint({330, 10});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 10, 1e-3);
  EXPECT_NEAR(local->y, 10, 1e-3);
  const Vec3 there = rect.LocalToWorld(*local);
  EXPECT_NEAR(ui.canvas->WorldToScreen(there).x, 330, 1e-2);
  const std::optional<Vec3> world = ui.canvas->ScreenToWorld({640, 360});
  ASSERT_TRUE(world);
  EXPECT_NEAR(world->x, 50, 1e-3);
  const Vec2 back = ui.canvas->WorldToScreen(*world);
  EXPECT_NEAR(back.x, 640, 1e-2);
}

TEST(Canvas, AWorldSpaceCanvasStaysWhereItIsAndIsHitThroughTheMainCamera) {
  UiWorld ui;
  SceneObject& cameraObject = ui.world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform.SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>();  // 72 pixels a unit on this screen
  SceneObject& board = ui.world.CreateObject("Board");
  board.SetActive(false);  // set up as content would be, before it goes live
  board.transform.SetPosition({0, 3, 0});
  board.transform.SetLocalScale({0.01f, 0.01f, 0.01f});
  board.AddComponent<RectTransform>().SetSizeDelta({400, 200});
  board.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  board.SetActive(true);
  ui.CanvasObject().SetActive(false);
  ui.ImageElement("Tile", board, {0, 0}, {100, 100});
  ui.world.Step();

  EXPECT_EQ(board.transform.Position(), (Vec3{0, 3, 0}));
  Graphic* hit = EventSystem::HitAt(ui.world, {640, 360 + 3 * 72});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Object().name, "Tile");
  EXPECT_EQ(EventSystem::HitAt(ui.world, {640 + 40, 360 + 3 * 72}), nullptr);  // past the tile's half unit
}

}  // namespace
}  // namespace engine
