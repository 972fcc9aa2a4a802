/*
 * Exercises controls that stay held with no finger on them: a walk button that a tap or an arrow
 * key holds down, and a wheel that is dragged between two taps or turned in steps by keys.
 * HeldWorld builds both as probes that write to one journal, and KeyWorld switches on the keyboard
 * mode over the same elements. The tests send taps or keys, let frames pass, and compare the
 * journal with what InputSystem reports as held or down.
 */
#include "engine/ui/held_control.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/access_modes.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/keyboard_focus.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

/// A walk button: held down while the pointer is, or while its key is.
class HoldProbe : public testing::UiProbe, public Holdable {
 public:
  FocusKey key = FocusKey::Left;
  FocusKey HoldKey() const override { return key; }
};

/// A wheel: dragged, one step 40 pixels down while it may turn.
class WheelProbe : public testing::UiProbe, public Turnable {
 public:
  bool canTurn = true;
  // No value means that the wheel cannot turn now: taps then reach it as ordinary ones and the
  // keyboard focus passes it by.
  std::optional<Vec2> TurnStep(World&) const override { return canTurn ? std::optional<Vec2>(Vec2{0, -40}) : std::nullopt; }
};

/// A UI world with a walk button on the left, a wheel on the right (centred at (1040, 360) on
/// the screen, 200 x 400) and a button on the wheel's centre, as a roulette's box sits.
struct HeldWorld : testing::UiWorld {
  HoldProbe* walk = nullptr;
  WheelProbe* wheel = nullptr;

  // On the screen Walk is centred at (240, 360), the wheel spans (940, 160) to (1140, 560) and the
  // box (990, 330) to (1090, 390). The taps in the tests rely on these places.
  explicit HeldWorld(bool tapTap = true) {
    AccessModes::Of(world).tapTap = tapTap;
    SceneObject& walkObject = ImageElement("Walk", CanvasObject(), {-400, 0}, {100, 100}).Object();
    walk = &walkObject.AddComponent<HoldProbe>();
    walk->handled = UiEvent::Down | UiEvent::Up;
    walk->journal = &journal;
    SceneObject& wheelObject = ImageElement("Wheel", CanvasObject(), {400, 0}, {200, 400}).Object();
    wheel = &wheelObject.AddComponent<WheelProbe>();
    wheel->handled = UiEvent::Down | UiEvent::BeginDrag | UiEvent::Drag | UiEvent::EndDrag;
    wheel->journal = &journal;
    // The button writes nothing to the journal, so a press that it takes shows only as a missing
    // Wheel.Down.
    ImageElement("Box", wheelObject, {0, 0}, {100, 60}).Object().AddComponent<Button>();
    world.Step();
  }
  /// The journal with runs of one entry folded: "Wheel.Drag*".
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (const std::string& entry : journal) {
      if (!out.empty() && (out.back() == entry || out.back() == entry + "*")) {
        // The first repeat adds the star and later ones match the starred entry, so three
        // Wheel.Drag in a row become one Wheel.Drag*.
        if (out.back() == entry) out.back() += "*";
        continue;
      }
      out.push_back(entry);
    }
    return out;
  }
  // Needs at least one event on the wheel, since it reads the last one.
  Vec2 LastWheelPoint() const { return wheel->events.back().position; }
};

using Journal = std::vector<std::string>;

TEST(TapThenTap, ATapHoldsAHoldableDownUntilTheNextTapAnywhere) {
  for (const bool tapTap : {true, false}) {
    SCOPED_TRACE(tapTap ? "tapTap" : "no access mode");
    HeldWorld t(tapTap);
    t.Tap({240, 360});
    t.pointer.Wait(30);
    EXPECT_EQ(t.journal, tapTap ? Journal{"Walk.Down"} : (Journal{"Walk.Down", "Walk.Up"}));
    // The finger is up by now, yet the primary pointer counts as down for as long as the button is
    // held.
    EXPECT_EQ(InputSystem::Of(t.world).Pointers().IsPrimaryDown(), tapTap);
    t.Tap({640, 600});  // on nothing
    EXPECT_EQ(t.journal, (Journal{"Walk.Down", "Walk.Up"}));
    EXPECT_FALSE(InputSystem::Of(t.world).Pointers().IsPrimaryDown());
  }
}

TEST(TapThenTap, AHoldableHeldLongerThanATapIsLetGoAsAlways) {
  // Forty frames are too long for a tap, so the release itself ends the hold although tapTap is
  // on.
  HeldWorld t;
  t.pointer.Press(InputPoint::OnScreen({240, 360}));
  t.pointer.Wait(40);  // 0.67 s
  t.pointer.Release();
  t.pointer.Wait(1);
  EXPECT_EQ(t.journal, (Journal{"Walk.Down", "Walk.Up"}));
  EXPECT_FALSE(InputSystem::Of(t.world).HeldControl());
}

TEST(TapThenTap, AHeldControlThatGoesAwayLetsThePointerGo) {
  HeldWorld t;
  t.Tap({240, 360});
  t.walk->Object().SetActive(false);  // its stage ended while it was held
  t.pointer.Wait(1);
  EXPECT_FALSE(InputSystem::Of(t.world).Pointers().IsPrimaryDown());
  EXPECT_FALSE(InputSystem::Of(t.world).HeldControl());
  t.walk->Object().SetActive(true);
  t.journal.clear();
  t.Tap({240, 360});
  EXPECT_EQ(t.journal, Journal{"Walk.Down"}) << "a fresh tap holds it again";
}

TEST(TapThenTap, AWheelIsDraggedFromTheFirstTapToTheSecondAsAFingerWould) {
  struct Row {
    const char* name;
    Vec2 secondTap;
    Journal journal;
    Vec2 releasedAt;
  };
  // Both rows start from a hold at (1040, 450). The second row's tap is only 4 and 2 pixels away,
  // which counts as the same place: it lets go without a drag, and the last point stays that of
  // the press.
  const Row rows[] = {
      {"below", {1040, 200}, {"Wheel.Down", "Wheel.BeginDrag", "Wheel.Drag*", "Wheel.EndDrag"}, {1040, 200}},
      {"on the wheel where it was held", {1044, 452}, {"Wheel.Down"}, {1040, 450}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HeldWorld t;
    t.Tap({1040, 450});  // above the box
    EXPECT_EQ(InputSystem::Of(t.world).HeldKind(), TapHold::Drag);
    t.pointer.Press(InputPoint::OnScreen(row.secondTap));
    t.pointer.Wait(1);
    t.pointer.Release();
    t.pointer.Wait(InputSystem::kCarryFrames / 2);
    // Halfway through the drag, a tap on Walk must leave no Walk.Down in the journal. In the other
    // row no drag is running, and the same tap would take hold of Walk.
    if (row.journal.size() > 1) t.Tap({240, 360});  // during the drag: dropped
    t.pointer.Wait(InputSystem::kCarryFrames);
    EXPECT_EQ(t.Folded(), row.journal);
    EXPECT_NEAR(t.LastWheelPoint().x, row.releasedAt.x, 1e-3f);
    EXPECT_NEAR(t.LastWheelPoint().y, row.releasedAt.y, 1e-3f);
    EXPECT_FALSE(InputSystem::Of(t.world).Pointers().IsPrimaryDown());
  }
}

TEST(TapThenTap, ButtonsAndWheelsThatCannotTurnTakeOrdinaryTaps) {
  HeldWorld t;
  t.wheel->canTurn = false;
  t.Tap({1040, 450});
  // The box takes this press, so the wheel still has just the Down of the first tap.
  t.Tap({1040, 360});  // the box
  EXPECT_EQ(t.journal, (Journal{"Wheel.Down"}));
  EXPECT_FALSE(InputSystem::Of(t.world).Pointers().IsPrimaryDown());
  EXPECT_FALSE(InputSystem::Of(t.world).HeldControl());
}

struct KeyWorld : HeldWorld {
  KeyWorld() { AccessModes::Of(world).keyboard = true; }
  // Sends no release: a second Key with no KeyUp between them is the key repeating.
  void Key(FocusKey key, int frames = 1) {
    KeyboardFocus::Of(world).Key(world, key);
    pointer.Wait(frames);
  }
  void KeyUp(FocusKey key) {
    KeyboardFocus::Of(world).KeyUp(world, key);
    pointer.Wait(1);
  }
  std::string Focused() {
    const Ref<SceneObject> focused = KeyboardFocus::Of(world).Focused(world);
    return focused ? focused->name : "";
  }
};

TEST(KeyboardFocus, AnArrowHoldsDownTheControlThatNamesItWhileTheKeyIsDown) {
  KeyWorld t;
  t.Key(FocusKey::Left, 10);
  t.Key(FocusKey::Left);  // the key repeating
  EXPECT_EQ(t.journal, Journal{"Walk.Down"});
  t.KeyUp(FocusKey::Left);
  EXPECT_EQ(t.journal, (Journal{"Walk.Down", "Walk.Up"}));
  // Nothing is held any more, so a second release adds no second Up.
  t.KeyUp(FocusKey::Left);
  EXPECT_EQ(t.journal.size(), 2u);
  t.Key(FocusKey::Right);  // names nothing: it moves the focus
  EXPECT_EQ(t.Focused(), "Box");
  EXPECT_EQ(t.journal.size(), 2u);
}

TEST(KeyboardFocus, EnterTakesHoldOfAWheelEachArrowTurnsItAStepAndEnterLetsGo) {
  KeyWorld t;
  t.Key(FocusKey::Next);
  t.Key(FocusKey::Next);
  t.Key(FocusKey::Next);
  ASSERT_EQ(t.Focused(), "Wheel");
  t.Key(FocusKey::Activate, 2);
  ASSERT_EQ(InputSystem::Of(t.world).HeldKind(), TapHold::Drag) << "held beside its box, not on it";
  const Vec2 grip = t.wheel->events.front().position;
  // Two steps down and one up come to -40 - 40 + 40 = -40 from the grip. The second press arrives
  // one frame after the first and must add to the step under way, neither replacing it nor getting
  // lost.
  t.Key(FocusKey::Down);
  t.Key(FocusKey::Down, InputSystem::kStepFrames + 2);  // pressed again before the step ended
  t.Key(FocusKey::Up, InputSystem::kStepFrames + 2);
  EXPECT_NEAR(t.LastWheelPoint().y, grip.y - 40, 1e-3f);
  EXPECT_EQ(t.Focused(), "Wheel") << "arrows turn the held wheel, the focus stays";
  t.Key(FocusKey::Activate, 2);
  EXPECT_EQ(t.Folded(), (Journal{"Wheel.Down", "Wheel.BeginDrag", "Wheel.Drag*", "Wheel.EndDrag"}));
  EXPECT_FALSE(InputSystem::Of(t.world).HeldControl());
  t.wheel->canTurn = false;
  t.Key(FocusKey::Previous);
  EXPECT_EQ(t.Focused(), "Walk") << "a wheel that cannot turn is left out";
}

}  // namespace
}  // namespace engine
