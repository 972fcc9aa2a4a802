/*
 * Runs the switch scan frame by frame and checks where the focus goes, both by itself and after
 * presses. ScanWorld lays out three fruits and a basket; Trail steps the world and records focus
 * changes with their frame numbers, so timing and order are checked together. A press on a fruit
 * picks it up, a press on its target starts a carry lasting kCarryFrames, and the scan goes on
 * after the carried item. The modes are held per world and decide whether the scan and the keys
 * act at all.
 */
#include "engine/ui/switch_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/input/carryable.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

/// An item whose one target is the unit square around (4, 0); it counts its releases.
class Fruit : public Component, public Carryable {
 public:
  int releases = 0;
  std::optional<Vec2> CarryTarget(Vec2 point) const override {
    // The edges count as inside: a point up to 0.5 away on both axes maps to the centre of the
    // square, and one further off has no target.
    if (std::abs(point.x - 4) > 0.5f || std::abs(point.y) > 0.5f) return std::nullopt;
    return Vec2{4, 0};
  }

 protected:
  void OnPointerRelease(const PointerEvent&) override { ++releases; }
};

/// Three fruits, Apple at (0, 0), Pear at (-4, 0) and Plum at (-8, 0), and their basket at (4, 0), seen by a camera
/// showing 10 units up and down on a 1280 x 720 screen; the scan steps every half second, which is
/// 30 frames.
struct ScanWorld : testing::TestWorld {
  // Members are initialised in the order declared here, so this is also the order in which the
  // objects are created. The expected trails follow it, although the fruits stand from right to
  // left on the screen.
  SceneObject& apple;
  SceneObject& pear;
  SceneObject& plum;
  SceneObject& basket;

  explicit ScanWorld(bool switchOn = true)
      : apple(Thing("Apple", {0, 0, 0}, true)),
        pear(Thing("Pear", {-4, 0, 0}, true)),
        plum(Thing("Plum", {-8, 0, 0}, true)),
        basket(Thing("Basket", {4, 0, 0}, false)) {
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    AccessModes& modes = AccessModes::Of(world);
    // Parse replaces the whole set of modes, so the interval must be set after it.
    modes = AccessModes::Parse(switchOn ? "switch" : "");
    modes.scanSeconds = 0.5;
    SwitchScan::Of(world);
  }
  SceneObject& Thing(const std::string& name, Vec3 at, bool isFruit) {
    SceneObject& object = world.CreateObject(name);
    object.transform.SetPosition(at);
    object.AddComponent<BoxCollider2D>();
    if (isFruit) object.AddComponent<Fruit>();
    return object;
  }
  std::string Focus() {
    const Ref<SceneObject> focused = KeyboardFocus::Of(world).Focused(world);
    return focused ? focused->name : "-";
  }
  /// Runs `frames` frames and gives the focus after each change, as "frame:name".
  std::vector<std::string> Trail(int frames) {
    // Starts from the present focus, so a focus already there is not reported. The frame numbers
    // are the world's own and run on from one call to the next.
    std::vector<std::string> trail;
    std::string last = Focus();
    for (int i = 0; i < frames; ++i) {
      world.Step();
      if (Focus() != last) trail.push_back(std::to_string(world.GetTime().frameCount) + ":" + (last = Focus()));
    }
    return trail;
  }
};

TEST(SwitchScan, StepsByItselfAndTheSwitchCarriesAnItemOverItsTargets) {
  ScanWorld t;
  EXPECT_EQ(t.Trail(91), (std::vector<std::string>{"1:Apple", "31:Pear", "61:Plum", "91:Apple"})) << "round the order";

  // Pressed at frame 91, so the interval runs out at 121. With the apple in hand the scan goes to
  // its target instead of on to Pear.
  SwitchScan::Of(t.world).Press(t.world);  // picks the apple up
  EXPECT_EQ(t.Trail(40), (std::vector<std::string>{"121:Basket"})) << "the interval starts again on the apple, then its basket";
  EXPECT_EQ(InputSystem::Of(t.world).PickedUpObject().Get(), &t.apple);

  SwitchScan::Of(t.world).Press(t.world);  // carries it to the basket
  t.world.Step();
  ASSERT_TRUE(InputSystem::Of(t.world).IsCarrying());
  // Read one frame after the press, with the carry under way; the release is expected kCarryFrames
  // after this frame.
  const std::uint64_t carried = t.world.GetTime().frameCount;
  SwitchScan::Of(t.world).Press(t.world);  // a press during the carry does nothing
  // The extra 40 frames have room for one interval of 30 but not for two, hence exactly two
  // changes. The press during the carry must add neither a release nor a change.
  const std::vector<std::string> after = t.Trail(InputSystem::kCarryFrames + 40);
  EXPECT_EQ(t.apple.GetComponent<Fruit>()->releases, 1);
  const std::uint64_t released = carried + InputSystem::kCarryFrames;
  ASSERT_EQ(after.size(), 2u) << ::testing::PrintToString(after);
  EXPECT_EQ(after[0], std::to_string(released) + ":Apple") << "back to the item just carried once it is let go";
  EXPECT_EQ(after[1], std::to_string(released + 30) + ":Pear") << "a whole interval after the carry, not during it";
}

TEST(SwitchScan, AFocusThatGoesAwayResumesAfterTheLastTappedItem) {
  ScanWorld t;
  t.Trail(31);
  ASSERT_EQ(t.Focus(), "Pear");
  // The pear is picked up at frame 31, and the 31 frames that follow bring the focus to the basket
  // at 61.
  SwitchScan::Of(t.world).Press(t.world);
  t.Trail(31);
  SwitchScan::Of(t.world).Press(t.world);  // onto the basket
  // Without its collider the pear drops out of the order while its object stays active, so the
  // scan can still go on from its place. Below, the whole object is made inactive, and the scan
  // starts from the top.
  t.pear.GetComponent<BoxCollider2D>()->SetEnabled(false);  // placed for good
  t.Trail(InputSystem::kCarryFrames + 2);
  EXPECT_EQ(t.Focus(), "Plum") << "the one after the placed item, not the first";

  ScanWorld u;
  u.Trail(31);
  SwitchScan::Of(u.world).Press(u.world);  // the pear, picked up and let go again at once
  SwitchScan::Of(u.world).Press(u.world);
  u.Trail(2);
  u.pear.SetActive(false);  // its stage is over
  u.Trail(1);
  EXPECT_EQ(u.Focus(), "Apple") << "from the top once the tapped object is gone";

  u.apple.SetActive(false);
  u.plum.SetActive(false);
  u.Trail(60);
  EXPECT_EQ(u.Focus(), "-") << "nothing is left to visit";
  u.plum.SetActive(true);
  u.Trail(1);
  EXPECT_EQ(u.Focus(), "Plum") << "the scan starts again as soon as there is something";
}

TEST(SwitchScan, ByKeysAloneTheFocusAlsoResumesAfterThePlacedItem) {
  ScanWorld t(false);
  AccessModes::Of(t.world) = AccessModes::Parse("keyboard");
  KeyboardFocus& focus = KeyboardFocus::Of(t.world);
  // Sends the key to the focus directly and steps once, so a pick-up or a carry has begun before
  // the next key.
  const auto key = [&](FocusKey k) {
    focus.Key(t.world, k);
    t.world.Step();
  };
  key(FocusKey::Next);
  key(FocusKey::Next);
  ASSERT_EQ(t.Focus(), "Pear");
  // With the pear in hand, Next must come round to the basket; the loop below ends only when it
  // does.
  key(FocusKey::Activate);  // picks the pear up
  while (t.Focus() != "Basket") key(FocusKey::Next);
  key(FocusKey::Activate);  // carries it there
  t.pear.GetComponent<BoxCollider2D>()->SetEnabled(false);  // placed for good
  // The carry has to finish before the next key, as the pear's place is where Next resumes.
  t.Trail(InputSystem::kCarryFrames + 2);
  key(FocusKey::Next);
  EXPECT_EQ(t.Focus(), "Plum") << "Tab goes on after the placed item, not from the first";
}

TEST(SwitchScan, KeysOfKeyboardPlayWorkBesideTheScan) {
  ScanWorld t;
  t.Trail(20);
  // The focus is on Pear at once, with no step between. The new interval counts from frame 20, so
  // Plum comes at 50 rather than at 31.
  PressFocusKey(t.world, FocusKey::Next);  // a step by hand starts the interval again
  EXPECT_EQ(t.Focus(), "Pear");
  EXPECT_EQ(t.Trail(30), (std::vector<std::string>{"50:Plum"}));
  PressFocusKey(t.world, FocusKey::Activate);  // Enter is the switch
  t.Trail(1);
  EXPECT_EQ(InputSystem::Of(t.world).PickedUpObject().Get(), &t.plum);
  PressFocusKey(t.world, FocusKey::Cancel);
  t.Trail(1);
  EXPECT_FALSE(InputSystem::Of(t.world).PickedUpObject());
}

TEST(SwitchScan, NothingMovesOrTapsWhenTheModeIsOff) {
  for (const char* modes : {"", "keyboard"}) {
    SCOPED_TRACE(modes);
    ScanWorld t(false);
    // This also replaces the half-second interval that ScanWorld set.
    AccessModes::Of(t.world) = AccessModes::Parse(modes);
    EXPECT_TRUE(t.Trail(100).empty());
    SwitchScan::Of(t.world).Press(t.world);
    // Nothing had the focus before, so with keyboard play on, the first Next lands on Apple; with
    // no modes it is ignored.
    PressFocusKey(t.world, FocusKey::Next);
    t.Trail(2);
    EXPECT_FALSE(InputSystem::Of(t.world).PickedUpObject());
    EXPECT_EQ(t.Focus(), std::string(modes).empty() ? "-" : "Apple") << "keyboard play keeps its keys";
  }
}

TEST(AccessModes, ScanSecondsAreANumberWithinBounds) {
  struct Row {
    const char* text;
    double seconds;
    bool warns;
  };
  // Numbers outside 0.5 to 10 are brought to the nearer bound with a warning, so 0.1 gives 0.5 and
  // 60 gives 10. Text that is not a finite number falls back to 1.5 with a warning; empty text
  // gives 1.5 silently.
  const Row rows[] = {{"", 1.5, false},   {" 2.5 ", 2.5, false}, {"0.5", 0.5, false}, {"0.1", 0.5, true},
                      {"60", 10, true},   {"fast", 1.5, true},   {"NaN", 1.5, true},  {"Infinity", 1.5, true},
                      {"1,5", 1.5, true}, {"-3", 0.5, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string warning;
    EXPECT_DOUBLE_EQ(AccessModes::ReadScanSeconds(row.text, warning), row.seconds);
    EXPECT_EQ(!warning.empty(), row.warns) << warning;
  }
  // Naming the switch alone turns on keyboard and tap-tap as well, and Text lists the modes in its
  // own order.
  const AccessModes modes = AccessModes::Parse("switch");
  EXPECT_TRUE(modes.keyboard && modes.tapTap && modes.switchScan);
  EXPECT_EQ(modes.Text(), "tapTap,keyboard,switch");
}

}  // namespace
}  // namespace engine
