/*
 * Tests that what a sprite renderer shows also decides where the pointer and the colliders
 * respond. One test stacks two colliders under the same screen point and presses there through a
 * camera; the others give a renderer a sprite and read the outline that a polygon collider without
 * points of its own takes over. Each test builds its own world and attaches the renderer before
 * the collider, then compares press counts, corner points or overlap results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/sprite.h"
#include "engine/content/texture.h"
#include "engine/input/input_driver.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

// 200 × 100 pixels at 100 pixels a unit make a picture of 2 × 1 units. The pivot is a fraction of
// that size and lies on the object's origin, so a pivot of (0.5, 0) spans x from -1 to 1 and y
// from 0 to 1.
std::shared_ptr<const Sprite> Picture(Vec2 pivot) {
  auto texture = std::make_shared<Texture>("card.png", "card.png", 200, 100);
  return std::make_shared<Sprite>("card.png", texture, SpriteRect{0, 0, 200, 100}, pivot, 100.0f);
}

class Pressed : public Component {
 public:
  int count = 0;

 protected:
  void OnPointerPress(const PointerEvent&) override { ++count; }
};

TEST(SpriteRenderer, ItsSortingOrderDecidesWhichColliderIsPressed) {
  testing::TestWorld test;
  World& world = test.world;
  world.SetScreen({1280, 720});
  SceneObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform.SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>();
  // Both cards get the same collider at the same place, so only the sorting order can put the one
  // made first on top.
  const auto card = [&](const char* name, int order) -> Pressed& {
    SceneObject& object = world.CreateObject(name);
    object.AddComponent<SpriteRenderer>().sortingOrder = order;
    object.AddComponent<BoxCollider2D>();
    return object.AddComponent<Pressed>();
  };
  Pressed& front = card("Front", 3);
  Pressed& back = card("Back", 1);  // later in the hierarchy, drawn below

  InputDriver pointer(world);
  pointer.Press(InputPoint::OnScreen({640, 360}));
  pointer.Wait(1);
  EXPECT_EQ(front.count, 1);
  EXPECT_EQ(back.count, 0);
}

TEST(SpriteRenderer, APolygonColliderWithoutPointsTakesTheSpritesRectangle) {
  testing::TestWorld test;
  SceneObject& object = test.world.CreateObject("Card");
  SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
  renderer.sprite = Picture({0.5f, 0});
  EXPECT_EQ(renderer.PhysicsOutline(), (std::vector<Vec2>{{-1, 0}, {1, 0}, {1, 1}, {-1, 1}}));
  PolygonCollider2D& collider = object.AddComponent<PolygonCollider2D>();
  EXPECT_EQ(collider.Points().size(), 4u);

  renderer.flipY = true;  // the pivot flips with the picture
  EXPECT_EQ(renderer.PhysicsOutline(), (std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 0}, {-1, 0}}));
  renderer.sprite = nullptr;
  EXPECT_TRUE(renderer.PhysicsOutline().empty());
}

// A 64 × 32 picture whose left half is a red disc and whose right half is transparent, at 32
// pixels a unit: 2 × 1 units about its centre.
TEST(SpriteRenderer, APolygonColliderWithoutPointsTakesTheOutlineOfTheVisiblePixels) {
  // The picture is found beside this source file, so the test needs the source tree at the path it
  // was compiled from.
  const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "disc_left.png";
  std::string error;
  std::shared_ptr<Texture> texture = Texture::Open("disc_left.png", file, error);
  ASSERT_TRUE(texture) << error;
  const auto disc = std::make_shared<Sprite>("disc_left.png", texture, SpriteRect{0, 0, 64, 32}, Vec2{0.5f, 0.5f}, 32.0f);
  struct Row {
    const char* name;
    bool flipX;
    Vec2 point;
    bool inside;
  };
  // The disc is centred at (-0.5, 0) with a radius of at most 0.5. The corner point is 0.42 off on
  // both axes, about 0.59 away, so it lies in the square around the disc but outside the disc
  // itself; a collider that took the plain rectangle would fail that row.
  const Row rows[] = {
      {"the disc's centre", false, {-0.5f, 0}, true},
      {"near its rim", false, {-0.5f, 0.45f}, true},
      {"the corner of the square around it", false, {-0.92f, 0.42f}, false},
      {"the transparent half", false, {0.5f, 0}, false},
      {"flipped, the disc is on the right", true, {0.5f, 0}, true},
      {"flipped, the left is transparent", true, {-0.5f, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::TestWorld test;
    SceneObject& object = test.world.CreateObject("Ball");
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = disc;
    renderer.flipX = row.flipX;
    PolygonCollider2D& collider = object.AddComponent<PolygonCollider2D>();
    test.world.Step();
    EXPECT_LE(collider.Points().size(), 24u);
    EXPECT_EQ(collider.OverlapPoint(row.point), row.inside);
  }
}

}  // namespace
}  // namespace engine
