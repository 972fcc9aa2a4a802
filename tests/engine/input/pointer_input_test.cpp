/*
 * Plays pointer input through an InputDriver into a world with a camera and colliders, and checks
 * which object receives which hook in which frame. The driver's Press and Release take effect in
 * the next step, while its Drag steps the world itself, one frame per step. Probes write their
 * hooks to a journal shared with the test world, and an overlay layer writes there too, so their
 * relative order can be compared. The last tests cover tap-then-tap carrying, where a second tap
 * replaces the drag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/access_modes.h"
#include "engine/input/carryable.h"
#include "engine/input/input_driver.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_layer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order_source.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

/// Records pointer hooks into a shared journal as "Object.Press@frame (x, y)".
class PointerProbe : public Component {
 public:
  // May stay null: events are still collected, and just the journal entry is left out.
  std::vector<std::string>* journal = nullptr;
  std::vector<PointerEvent> events;

 protected:
  void OnPointerPress(const PointerEvent& e) override { Record("Press", e); }
  void OnPointerDrag(const PointerEvent& e) override { Record("Drag", e); }
  void OnPointerRelease(const PointerEvent& e) override { Record("Release", e); }

 private:
  void Record(const char* hook, const PointerEvent& e) {
    events.push_back(e);
    if (!journal) return;
    journal->push_back(Object().name + "." + hook + "@" + std::to_string(GetWorld().GetTime().frameCount));
  }
};

// Gives an object an explicit draw order, which counts before hierarchy order and camera distance
// when a press looks for the topmost collider.
class Sorted : public Component, public DrawOrderSource {
 public:
  std::int64_t order = 0;
  std::int64_t DrawOrder() const override { return order; }
};

/// A world with a main camera at (0, 0, -10) showing 10 units up and down on a 1280 x 720 screen.
struct InputWorld : testing::TestWorld {
  std::vector<std::string> journal;
  Camera& camera;

  // The base TestWorld is constructed before the members, so the world already exists when the
  // camera is made in it.
  InputWorld() : camera(MakeCamera(world)) {}
  static Camera& MakeCamera(World& w) {
    SceneObject& object = w.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform.SetPosition({0, 0, -10});
    return object.AddComponent<Camera>();
  }
  SceneObject& Item(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent);
    // Sets the world position after parenting, so the point is a world point for child items too.
    object.transform.SetPosition(at);
    object.AddComponent<BoxCollider2D>();
    // The probe keeps a pointer into this struct, so the journal has to live as long as the world
    // is stepped.
    object.AddComponent<PointerProbe>().journal = &journal;
    return object;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST(PointerInput, APressGoesToTheTopmostColliderUnderThePointer) {
  struct Row {
    const char* name;
    std::function<void(InputWorld&, SceneObject& first, SceneObject& second)> arrange;
    const char* pressed;  // empty: nothing
  };
  // Both boxes cover the tapped point (0.1, 0.1), so each row decides by its arrangement which one
  // is on top.
  const Row rows[] = {
      {"later in the hierarchy", [](InputWorld&, SceneObject&, SceneObject&) {}, "Second"},
      {"nearer the camera",
       [](InputWorld&, SceneObject& first, SceneObject&) {
         // The camera stands at z -10, so First is now 9 units away against 10 for Second.
         first.transform.SetPosition({0, 0, -1});
       },
       "First"},
      {"drawn later, though farther",
       [](InputWorld&, SceneObject& first, SceneObject& second) {
         // First has the higher draw order and wins, although Second is moved nearer to the
         // camera.
         first.AddComponent<Sorted>().order = 2;
         second.AddComponent<Sorted>().order = 1;
         second.transform.SetPosition({0, 0, -1});
       },
       "First"},
      {"the topmost collider is disabled",
       [](InputWorld&, SceneObject&, SceneObject& second) { second.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       "First"},
      {"the topmost is on a layer the camera does not see",
       [](InputWorld& t, SceneObject&, SceneObject& second) {
         second.layer = 5;
         // Clears bit 5 of the mask and leaves the other layers visible.
         t.camera.cullingMask = ~(1 << 5);
       },
       "First"},
      {"a child is later than its parent",
       [](InputWorld& t, SceneObject&, SceneObject& second) {
         t.Item("Child", {0.2f, 0, 0}, &second);
       },
       "Child"},
      {"both disabled",
       [](InputWorld&, SceneObject& first, SceneObject& second) {
         first.GetComponent<BoxCollider2D>()->SetEnabled(false);
         second.GetComponent<BoxCollider2D>()->SetEnabled(false);
       },
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InputWorld t;
    SceneObject& first = t.Item("First", {0, 0, 0});
    SceneObject& second = t.Item("Second", {0.3f, 0, 0});
    row.arrange(t, first, second);
    InputDriver driver(t.world);
    // True means the point could be resolved, not that something was hit: it also holds in the row
    // where both colliders are disabled.
    ASSERT_TRUE(driver.Press(InputPoint::InWorld({0.1f, 0.1f, 0})));
    driver.Release();
    // Press and release are both handled in this one frame, in that order.
    t.Frames(1);
    const std::vector<std::string> expected =
        *row.pressed
            ? std::vector<std::string>{std::string(row.pressed) + ".Press@1", std::string(row.pressed) + ".Release@1"}
            : std::vector<std::string>{};
    EXPECT_EQ(t.journal, expected);
  }
}

TEST(PointerInput, DragEveryFrameWhileHeldAndReleaseToThePressedObject) {
  std::vector<std::string> journals[2];
  for (InputDriver::Device device : {InputDriver::Device::Mouse, InputDriver::Device::Touch}) {
    SCOPED_TRACE(device == InputDriver::Device::Mouse ? "mouse" : "touch");
    InputWorld t;
    SceneObject& item = t.Item("Item", {0, 0, 0});
    t.Item("Other", {4, 0, 0});
    InputDriver driver(t.world, device);
    driver.Press(InputPoint::InWorld({0, 0, 0}));
    t.Frames(3);                                     // press, then two drags without moving
    // Steps the world through frames 4 to 7 itself, so the release below is handled in frame 8.
    driver.Drag(InputPoint::InWorld({4, 2, 0}), 4);  // four drags on the way, over Other
    driver.Release();
    t.Frames(2);
    EXPECT_EQ(t.journal, (std::vector<std::string>{"Item.Press@1", "Item.Drag@2", "Item.Drag@3", "Item.Drag@4",
                                                   "Item.Drag@5", "Item.Drag@6", "Item.Drag@7", "Item.Release@8"}));
    const auto& events = item.GetComponent<PointerProbe>()->events;
    ASSERT_EQ(events.size(), 8u);
    EXPECT_FALSE(events[0].isDragging);
    EXPECT_TRUE(events[1].isDragging);
    // A held pointer that has not moved still gives a drag each frame, with a zero delta.
    EXPECT_EQ(events[1].delta, (Vec2{0, 0}));
    // Index 6 is the last of the six drags: one press, two drags in place and four on the way.
    EXPECT_NEAR(events[6].worldPosition.x, 4, 1e-3f);
    EXPECT_NEAR(events[6].worldPosition.y, 2, 1e-3f);
    EXPECT_FLOAT_EQ(events[6].worldPosition.z, 0);
    EXPECT_EQ(events[7].position, events[6].position);
    // The origin is seen at the centre of the 1280 x 720 screen, and the press position stays
    // there after the pointer has moved on.
    EXPECT_EQ(events[7].pressPosition, (Vec2{640, 360}));
    EXPECT_EQ(events[0].pointerId, device == InputDriver::Device::Mouse ? PointerModel::kMouse : 0);
    journals[device == InputDriver::Device::Mouse ? 0 : 1] = t.journal;
  }
  EXPECT_EQ(journals[0], journals[1]);
}

TEST(PointerInput, TapsInTheLetterboxBarsPressNothing) {
  InputWorld t;
  t.world.SetScreen({2400, 1080});
  // The picture covers x from 240 to 2160 of the 2400 pixels, so the tap at 100 falls in the left
  // bar and the one at 300 inside.
  t.camera.rect = {0.1f, 0, 0.8f, 1};
  // Much larger than the view, so a missed press can be due to the bar alone and not to the
  // collider's edge.
  t.Item("Wide", {0, 0, 0}).GetComponent<BoxCollider2D>()->SetSize({100, 100});
  InputDriver driver(t.world);
  driver.Press(InputPoint::OnScreen({100, 540}));
  driver.Release();
  driver.Press(InputPoint::OnScreen({300, 540}));
  driver.Release();
  t.Frames(1);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"Wide.Press@1", "Wide.Release@1"}));
}

TEST(PointerInput, PressedObjectDestroyedOrInactiveGetsNothingMore) {
  InputWorld t;
  SceneObject& item = t.Item("Item", {0, 0, 0});
  InputDriver driver(t.world);
  driver.Press(InputPoint::InWorld({0, 0, 0}));
  t.Frames(2);
  // Frame 3 gives no drag while the object is inactive, but the hold is kept: the drag returns in
  // frame 4, once it is active again.
  item.SetActive(false);
  t.Frames(1);
  item.SetActive(true);
  t.Frames(1);
  t.world.Destroy(item);  // it stays until the end of the frame
  t.Frames(1);
  // The object went away at the end of frame 5, so this release reaches nobody and must not raise
  // an exception.
  driver.Release();
  t.Frames(1);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"Item.Press@1", "Item.Drag@2", "Item.Drag@4", "Item.Drag@5"}));
  EXPECT_EQ(t.Count(LogType::Exception), 0);
}

// A layer with a rectangular blocking area. It records frames in which a press began, whether or
// not it blocks that press.
class Overlay : public PointerLayer {
 public:
  // Has no default, so it must be set before the layer is added and a frame runs.
  std::vector<std::string>* journal;
  PixelRect area;
  void Frame(World& world, const PointerModel& pointers) override {
    if (pointers.PrimaryWentDown()) journal->push_back("Overlay.Frame@" + std::to_string(world.GetTime().frameCount));
  }
  bool Blocks(World&, Vec2 point) override { return area.Contains(point); }
};

TEST(PointerInput, ALayerAskedFirstKeepsItsPressesFromColliders) {
  InputWorld t;
  t.Item("Item", {0, 0, 0}).GetComponent<BoxCollider2D>()->SetSize({100, 100});
  Overlay overlay;
  overlay.journal = &t.journal;
  overlay.area = {0, 0, 100, 100};
  InputSystem::Of(t.world).AddLayer(overlay);
  InputDriver driver(t.world);
  driver.Press(InputPoint::OnScreen({50, 50}));
  driver.Release();
  t.Frames(1);
  // Lies outside the area, so the collider gets the press. The layer still sees it, and its entry
  // comes first in frame 2.
  driver.Press(InputPoint::OnScreen({500, 50}));
  driver.Release();
  t.Frames(1);
  // The overlay is a local destroyed before the world, so it is taken out while both still exist.
  InputSystem::Of(t.world).RemoveLayer(overlay);
  EXPECT_EQ(t.journal,
            (std::vector<std::string>{"Overlay.Frame@1", "Overlay.Frame@2", "Item.Press@2", "Item.Release@2"}));
}

TEST(InputDriver, PointsAtObjectsByPath) {
  InputWorld t;
  SceneObject& stage = t.world.CreateObject("Stage");
  SceneObject& stage1 = t.world.CreateObject("Stage1", &stage);
  SceneObject& item = t.Item("Item", {3, 0, 0}, &stage1);
  item.GetComponent<BoxCollider2D>()->SetOffset({0, 2});  // the collider is not where the object is
  // Would win a press at (3, 0), as it comes later in the hierarchy. The press reaches Item
  // because the driver aims at the collider's centre, (3, 2).
  t.Item("Cover", {3, 0, 0});                           // where the object is, not its collider
  InputDriver driver(t.world);
  EXPECT_TRUE(driver.Press(InputPoint::OnObject("Stage/Stage1/Item")));
  driver.Release();
  t.Frames(1);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"Item.Press@1", "Item.Release@1"}));
  EXPECT_FALSE(driver.Press(InputPoint::OnObject("Stage/Stage2/Item")));
  // A point that cannot be resolved leaves the pointer up and logs one error, so the test needs no
  // release after it.
  EXPECT_FALSE(driver.IsDown());
  ASSERT_EQ(t.Count(LogType::Error), 1);
  EXPECT_EQ(t.log.back().message, "input: no object at 'Stage/Stage2/Item' to point at");
}

/// Follows the pointer with a physics move while dragged, like the drag-and-drop items.
class FollowByPhysics : public Component {
 protected:
  void OnPointerDrag(const PointerEvent& e) override {
    // Needs a RigidBody2D on the same object. The move goes through the physics, which is what
    // reports contacts on the way.
    GetComponent<RigidBody2D>()->MovePosition({e.worldPosition.x, e.worldPosition.y});
  }
};

// Collects contacts as text, "+Name " at the start and "-Name " at the end, so repeated or missing
// events show up in the string.
class Contacts : public Component {
 public:
  std::string seen;

 protected:
  void OnContactBegin(SceneObject& other) override { seen += "+" + other.name + " "; }
  void OnContactEnd(SceneObject& other) override { seen += "-" + other.name + " "; }
};

TEST(PointerInput, AnItemDraggedIntoASpaceTouchesItOnTheWay) {
  InputWorld t;
  SceneObject& item = t.Item("Item", {-4, 0, 0});
  auto body = std::make_unique<RigidBody2D>();
  body->bodyType = BodyType::Kinematic;
  item.AddComponent(std::move(body));
  item.AddComponent<FollowByPhysics>();
  auto& contacts = item.AddComponent<Contacts>();
  SceneObject& space = t.world.CreateObject("Space");
  space.AddComponent<CircleCollider2D>();
  space.AddComponent<RigidBody2D>().bodyType = BodyType::Static;
  InputDriver driver(t.world);
  driver.Press(InputPoint::OnObject("Item"));
  t.Frames(1);
  // Runs 20 frames itself and covers 4 units, about 0.2 a frame, so the item enters the circle
  // gradually. The frames after it let the last physics move finish.
  driver.Drag(InputPoint::InWorld({0, 0, 0}), 20);
  t.Frames(10);
  // One entry although the item went on moving inside the circle: a contact begins once and ends
  // once.
  EXPECT_EQ(contacts.seen, "+Space ");
  EXPECT_NEAR(item.transform.Position().x, 0, 1e-3f);
  driver.Drag(InputPoint::InWorld({4, 0, 0}), 20);
  driver.Release();
  t.Frames(10);
  EXPECT_EQ(contacts.seen, "+Space -Space ");
  EXPECT_NEAR(item.transform.Position().x, 4, 1e-3f);
}


/// An item whose only target is the unit square around (4, 0); it is carried to the square's centre.
class CarriedProbe : public PointerProbe, public Carryable {
 public:
  std::optional<Vec2> CarryTarget(Vec2 point) const override {
    // Accepts x from 3.5 to 4.5 and y from -0.5 to 0.5, edges included: a tap at (4.2, 0.3) is
    // carried to (4, 0), while one at (0, 5) has no target.
    if (std::abs(point.x - 4) > 0.5f || std::abs(point.y) > 0.5f) return std::nullopt;
    return Vec2{4, 0};
  }
};

TEST(PointerInput, TapThenTapCarriesAPickedUpItemOntoATargetAsADragWould) {
  struct Row {
    const char* name;
    bool tapTap;
    Vec3 secondTap;  // world point; the item stands at the origin, "Other" at (-4, 0)
    std::vector<std::string> journal;
    float releasedAtX;
    bool onUi = false;  // a layer takes the second tap
  };
  // The first tap gives a press but no release, because the item stays held. The second tap comes
  // in frame 3 and starts the drags at once; with n carry frames they run from frame 3 to n + 2,
  // and the release follows in frame n + 3.
  std::vector<std::string> carried = {"Item.Press@1"};
  for (int frame = 3; frame < 3 + InputSystem::kCarryFrames; ++frame) carried.push_back("Item.Drag@" + std::to_string(frame));
  carried.push_back("Item.Release@" + std::to_string(3 + InputSystem::kCarryFrames));
  const Row rows[] = {
      {"on a target", true, {4.2f, 0.3f, 0}, carried, 4},
      {"on the item again", true, {0, 0, 0}, {"Item.Press@1", "Item.Release@3"}, 0},
      {"on another object", true, {-4, 0, 0}, {"Item.Press@1", "Item.Release@3"}, 0},
      {"on nothing", true, {0, 5, 0}, {"Item.Press@1", "Item.Release@3"}, 0},
      {"asked for by no host", false, {4.2f, 0.3f, 0}, {"Item.Press@1", "Item.Release@1"}, 0},
      {"on a UI element, which acts after the item is let go", true, {0, 5, 0},
       {"Overlay.Frame@1", "Item.Press@1", "Item.Release@3", "Overlay.Frame@3"}, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    InputWorld t;
    // Set before the first tap, since the mode decides whether that tap's release lets the item go
    // or keeps it held.
    AccessModes::Of(t.world).tapTap = row.tapTap;
    SceneObject& item = t.world.CreateObject("Item");
    item.AddComponent<BoxCollider2D>();
    item.AddComponent<CarriedProbe>().journal = &t.journal;
    t.Item("Other", {-4, 0, 0});
    Overlay overlay;
    overlay.journal = &t.journal;
    // Starts at y 400, past the screen centre at (640, 360), so it does not block the first tap on
    // the item.
    overlay.area = {0, 400, 1280, 400};
    if (row.onUi) InputSystem::Of(t.world).AddLayer(overlay);
    InputDriver driver(t.world);
    driver.Press(InputPoint::InWorld({0, 0, 0}));
    driver.Release();
    t.Frames(2);
    EXPECT_EQ(InputSystem::Of(t.world).PickedUpObject().Get(), row.tapTap ? &item : nullptr);
    driver.Press(InputPoint::InWorld(row.secondTap));
    driver.Release();
    t.Frames(InputSystem::kCarryFrames + 3);
    EXPECT_EQ(t.journal, row.journal);
    const auto& events = item.GetComponent<CarriedProbe>()->events;
    ASSERT_FALSE(events.empty());
    // A carried item is released at the target's centre, x 4, and not at the tapped 4.2; one that
    // is let go is released where it stood.
    EXPECT_NEAR(events.back().worldPosition.x, row.releasedAtX, 1e-3f);
    EXPECT_FALSE(InputSystem::Of(t.world).PressedObject());
    // Also runs for rows that did not add the layer, so removing an unknown layer has to be
    // harmless.
    InputSystem::Of(t.world).RemoveLayer(overlay);
  }
}

TEST(PointerInput, TapThenTapLeavesDragsAloneAndForgetsAnItemThatGoesAway) {
  InputWorld t;
  AccessModes::Of(t.world).tapTap = true;
  SceneObject& item = t.world.CreateObject("Item");
  item.AddComponent<BoxCollider2D>();
  item.AddComponent<CarriedProbe>().journal = &t.journal;
  InputDriver driver(t.world);
  driver.Press(InputPoint::InWorld({0, 0, 0}));
  // Movement turns the press into a drag, so the release lets the item go as usual and nothing
  // stays picked up. Its two steps are frames 1 and 2, the first of which handles the press.
  driver.Drag(InputPoint::InWorld({2, 0, 0}), 2);
  driver.Release();
  t.Frames(1);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"Item.Press@1", "Item.Drag@2", "Item.Release@3"}));
  EXPECT_FALSE(InputSystem::Of(t.world).PickedUpObject());

  t.journal.clear();
  item.transform.SetPosition({0, 0, 0});
  driver.Press(InputPoint::InWorld({0, 0, 0}));
  driver.Release();
  t.Frames(1);
  item.SetActive(false);  // its stage ended while it was picked up
  // The held item is inactive, so this tap on its target must neither carry nor release it; the
  // journal shows no entry for it.
  driver.Press(InputPoint::InWorld({4, 0, 0}));
  driver.Release();
  t.Frames(InputSystem::kCarryFrames + 2);
  item.SetActive(true);
  driver.Press(InputPoint::InWorld({0, 0, 0}));
  driver.Release();
  t.Frames(1);
  ASSERT_EQ(t.journal.size(), 2u);
  // Searching backwards from position 0 checks the start of the text alone. The frame number is
  // left open because it depends on the number of carry frames.
  EXPECT_EQ(t.journal[0].rfind("Item.Press@", 0), 0u);
  EXPECT_EQ(t.journal[1].rfind("Item.Press@", 0), 0u) << "a fresh tap picks it up again";
  EXPECT_EQ(InputSystem::Of(t.world).PickedUpObject().Get(), &item);
}

}  // namespace
}  // namespace engine
