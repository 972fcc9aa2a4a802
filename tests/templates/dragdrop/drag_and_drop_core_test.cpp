// The drag-and-drop core on its own: pointer followers, the free inventory item, the global
// counter's arithmetic and what counts as a space.
#include <gtest/gtest.h>

#include "templates/dragdrop/drag_and_drop_event.h"
#include "templates/dragdrop/drag_and_drop_game_manager.h"
#include "templates/dragdrop/inventory_item.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace bucket_test {
namespace {

// A 1920 x 1080 world with the main camera at the origin, 108 pixels a world unit.
struct Core {
  // The driver is built on the world, so the world has to be declared before it.
  engine::World world{BucketGame::Options()};
  engine::InputDriver pointer{world};
  std::vector<std::string> errors;

  // An orthographic size of 5 shows 10 units over 1080 pixels, which gives the 108 pixels a unit
  // used by the screen points below. The log handler captures this object, so a Core must stay
  // where it was built.
  Core() {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(message);
    });
  }
  // A kinematic circle one unit across: it moves where a test or a drag puts it, and two of them
  // touch once their centres are less than a unit apart.
  engine::SceneObject& Body(const std::string& name, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.transform.SetPosition(at);
    object.AddComponent<engine::RigidBody2D>().bodyType = engine::BodyType::Kinematic;
    object.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    return object;
  }
};

TEST(DragAndDropCore, ADraggedObjectSitsUnderThePointerAtZeroDepth) {
  Core core;
  // Starts at depth 3, so that the depth of 0 checked at the end must come from the drag.
  engine::SceneObject& card = core.Body("Card", {0, 0, 3});
  card.AddComponent<DragAndDrop::DragAndDropEvent>();
  core.world.Step();
  core.pointer.Press(engine::InputPoint::OnScreen({980, 540}));  // grabbed off its centre
  core.pointer.Wait(1);
  // (1176 − 960) / 108 = 2 and (756 − 540) / 108 = 2. Had the grab offset of 20 pixels been kept,
  // x would end near 1.81 instead.
  core.pointer.Drag(engine::InputPoint::OnScreen({1176, 756}), 4);
  const engine::Vec3 at = card.transform.Position();
  EXPECT_NEAR(at.x, 2, 1e-4) << "its own position lands under the pointer";
  EXPECT_NEAR(at.y, 2, 1e-4);
  EXPECT_EQ(at.z, 0);
  core.pointer.Release();
  EXPECT_EQ(core.errors, std::vector<std::string>{});
}

TEST(DragAndDropCore, AnInventoryItemDropsIntoASpaceAndSpringsBackFromAnythingElse) {
  Core core;
  engine::SceneObject& spaces = core.world.CreateObject("Space");
  // Shelf and Other are built alike and neither is tagged; what sets them apart, besides name and
  // place, is the parent, "Space" or "Item".
  engine::SceneObject& shelf = core.Body("Shelf", {4, 0, 0}, &spaces);
  engine::SceneObject& items = core.world.CreateObject("Item");
  core.Body("Other", {-4, 0, 0}, &items);
  engine::SceneObject& gem = core.Body("Gem", {0, 0, 0});
  auto& inventory = gem.AddComponent<DragAndDrop::InventoryItem>();
  core.world.Step();

  // About 0.28 from Other's centre, so the two circles overlap.
  gem.transform.SetPosition({-3.8f, 0.2f, 0});  // onto another item
  core.pointer.Wait(2);
  EXPECT_EQ(gem.transform.Position(), (engine::Vec3{0, 0, 0})) << "back at once, on the first contact";

  gem.transform.SetPosition({3.9f, 0.1f, 0});  // onto the space
  core.pointer.Wait(2);
  // A drop into a space makes the item the space's child; its world position is then compared with
  // a tolerance, as it now follows from the shelf's.
  EXPECT_EQ(gem.Parent().Get(), &shelf);
  EXPECT_NEAR(gem.transform.Position().x, 3.9f, 1e-4) << "keeping its place in the world";
  EXPECT_FALSE(inventory.HasDone);
  EXPECT_EQ(core.errors, std::vector<std::string>{});
}

// The counter operations of the drag-and-drop game manager, reachable for the test.
class CounterProbe : public DragAndDrop::DragAndDropGameManager {
 public:
  using DragAndDropGameManager::ReloadGlobalCounter;
};

TEST(DragAndDropCore, ReverseCountingTurnsTheCounterOperationsAround) {
  Core core;
  engine::SceneObject& shown = core.world.CreateObject("GlobalCounter");
  // The text sits on a child of the counter object, not on the object itself.
  engine::Text& label = core.world.CreateObject("Label", &shown).AddComponent<engine::Text>();
  CounterProbe& manager = core.world.CreateObject("GameManager").AddComponent<CounterProbe>();
  manager.GlobalCounter = shown;
  manager.IsReverseCounting = true;
  // In reverse, 10 increased by 3 shows 7, and decreasing by 3 brings back 10.
  manager.ReloadGlobalCounter(10);
  manager.IncreaseGlobalCounter(3);
  EXPECT_EQ(label.text, "7");
  manager.DecreaseGlobalCounter(3);
  EXPECT_EQ(label.text, "10");
  // The flag is turned on the running counter, which keeps its 10: 10 − 12 gives −2, where reverse
  // counting would give 22. The counter does not stop at zero.
  manager.IsReverseCounting = false;
  manager.DecreaseGlobalCounter(12);
  EXPECT_EQ(label.text, "-2");
}

}  // namespace
}  // namespace bucket_test
