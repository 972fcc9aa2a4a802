// Tap-then-tap in the ordering, cutting and placing games: a tap picks an item up, the next tap
// carries it where a drag would put it, or lets it go; quick double taps and taps during the
// carry as children make them.
#include <gtest/gtest.h>

#include "engine/core/access_modes.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "tests/templates/dragdrop/cutting_game.h"
#include "tests/templates/dragdrop/drag_drop_puzzle_game.h"
#include "tests/templates/dragdrop/shuffle_game.h"

namespace {

using engine::InputPoint;

// Plays three games by taps alone: the first tap picks something up, the second names its target,
// and the game then carries it there over a number of frames. Tap() switches the mode on before
// each press and lets one frame pass after the press and one after the release. Results are
// therefore read only after WaitOutTheCarry(), when the carry has ended. The ordering and puzzle
// tests ask the InputSystem what is picked up, while the cutting test asks the EventSystem.
void Tap(bucket_test::BucketGame& game, const InputPoint& at) {
  engine::AccessModes::Of(game.world).tapTap = true;
  game.pointer.Press(at);
  game.pointer.Wait(1);
  game.pointer.Release();
  game.pointer.Wait(1);
}

// Waits by the engine's own carry length, so the tests keep working if it changes; the three extra
// frames leave room for the drop to be handled.
void WaitOutTheCarry(bucket_test::BucketGame& game) { game.pointer.Wait(engine::CarryState::kCarryFrames + 3); }

TEST(ShuffleTapThenTap, TheSecondTapSwapsWithTheSlotOrTheItemTappedOrLetsTheItemGoBack) {
  using namespace shuffle_test;
  struct Row {
    const char* name;
    // Empty means a point above the slots, and "ResetButton" is looked up from the scene instead
    // of below the stage.
    std::string second;  // below the stage
    std::vector<std::string> order;
  };
  // Grapes starts in slot 1. Tapping an item stands for tapping its slot: Banana lies in slot 3,
  // so Grapes and Banana change places.
  const Row rows[] = {
      {"another slot", "Space/Slot2", {"Apple", "Grapes", "Banana"}},
      {"the item on another slot", "Item/Banana", {"Banana", "Apple", "Grapes"}},
      {"the item again, a double tap", "Item/Grapes", {"Grapes", "Apple", "Banana"}},
      {"no slot", "", {"Grapes", "Apple", "Banana"}},
      {"the reset button", "ResetButton", {"Grapes", "Apple", "Banana"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShuffleGame game(Scene({Stage(1, {"grapes", "apple", "banana"}, {"apple", "banana", "grapes"})}, {ResetButton()}));
    const auto highlighted = [&](const char* item) {
      return game.At(std::string(item) + "/ActiveImage").GetComponent<engine::SpriteRenderer>()->IsEnabled();
    };
    Tap(game, InputPoint::OnObject(game.StagePath() + "Item/Grapes"));
    EXPECT_TRUE(highlighted("Item/Grapes")) << "picked up";
    // Picking up only marks the item; it stays in its slot until the second tap says where it
    // goes.
    EXPECT_EQ(game.PositionOf("Item/Grapes"), (engine::Vec3{-3, 0, 0}));
    EXPECT_EQ(engine::InputSystem::Of(game.world).PickedUpObject().Get(), &game.At("Item/Grapes"));

    // Grapes leaves slot 1 in every row that swaps and stays there in the others, so the first
    // name tells them apart.
    const bool swaps = row.order[0] != "Grapes";
    Tap(game, row.second == "ResetButton" ? InputPoint::OnObject("ResetButton")
              : row.second.empty()        ? InputPoint::InWorld({0, 3, 0})
                                          : InputPoint::OnObject(game.StagePath() + row.second));
    // A child may tap again before the item arrives. If this tap were acted on, it could pick up
    // another item or cause a second swap, and the order, the count of one or the empty pick-up
    // below would show it.
    if (swaps) Tap(game, InputPoint::OnObject(game.StagePath() + "Space/Slot3"));  // during the carry: dropped
    WaitOutTheCarry(game);

    EXPECT_EQ(game.Order(), row.order);
    EXPECT_EQ(game.Manager().dragDropAttempt, swaps ? 1 : 0);
    // The swap target can light up during the carry, so all three items are checked, not just the
    // one picked up.
    for (const char* item : {"Item/Grapes", "Item/Apple", "Item/Banana"}) EXPECT_FALSE(highlighted(item)) << item;
    EXPECT_FALSE(engine::InputSystem::Of(game.world).PickedUpObject());
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(CuttingTapThenTap, TheSecondTapDrawsTheLineToTheNodeTappedOrDrawsNone) {
  using namespace cutting_test;
  struct Row {
    const char* name;
    InputPoint second;
    bool connects;
  };
  // The last row taps a control that has its own action: the tap must let the node go and still
  // press the button.
  const Row rows[] = {
      {"another node", InputPoint::OnObject("DragAndDropCutting/Stage/Stage1/NodeItems/B"), true},
      {"the node again, a double tap", InputPoint::OnObject("DragAndDropCutting/Stage/Stage1/NodeItems/A"), false},
      {"empty canvas", InputPoint::OnScreen({960, 540}), false},
      {"the answer button, which judges", InputPoint::OnObject("DragAndDropCutting/AnswerButton"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CuttingGame game(Scene({SquareStage(1), SquareStage(2)}));
    Tap(game, InputPoint::OnObject(game.NodePath("A")));
    EXPECT_EQ(engine::EventSystem::Current(game.world)->PickedUpObject().Get(), &game.NodeObject("A"));
    EXPECT_GT(game.SizeOf("A").x, 100) << "held, as under a finger";
    Tap(game, row.second);
    // With the line to B still being drawn, a tap on C must neither redirect it nor start another
    // from C.
    if (row.connects) Tap(game, InputPoint::OnObject(game.NodePath("C")));  // during the carry: dropped
    WaitOutTheCarry(game);

    EXPECT_EQ(game.NodeAt("A").isConnected, row.connects);
    EXPECT_FALSE(game.NodeAt("C").isConnected);
    if (row.connects) {
      EXPECT_EQ(game.LineOf("A"), (std::vector<engine::Vec3>{game.PositionOf("A"), game.PositionOf("B")}));
      // One connection sets exactly one mark; a second one here would mean that the dropped tap
      // had connected something too.
      EXPECT_EQ(game.Marks(), (std::vector<std::vector<bool>>{{true, false}, {false, false}}));
    } else {
      // A node without a line keeps both its points at zero, so a line left half drawn would fail
      // here.
      EXPECT_EQ(game.LineOf("A"), (std::vector<engine::Vec3>{{}, {}}));
    }
    // Only the row that taps the answer button is judged, and just once, since the press must not
    // be handled both as a target and as a repeated click.
    EXPECT_EQ(game.Count("False final answer"), row.second.path == "DragAndDropCutting/AnswerButton" ? 1 : 0);
    EXPECT_FALSE(engine::EventSystem::Current(game.world)->PickedUpObject());
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

// A connected node can be picked up again. Its new target replaces the old one, so the mark set
// for B must be cleared when the one for C is set, leaving one mark in all.
TEST(CuttingTapThenTap, ANodeCarriedAgainMovesItsLineAndItsMark) {
  using namespace cutting_test;
  CuttingGame game(Scene({SquareStage(1)}));
  Tap(game, InputPoint::OnObject(game.NodePath("A")));
  Tap(game, InputPoint::OnObject(game.NodePath("B")));
  WaitOutTheCarry(game);
  Tap(game, InputPoint::OnObject(game.NodePath("A")));
  Tap(game, InputPoint::OnObject(game.NodePath("C")));
  WaitOutTheCarry(game);
  EXPECT_EQ(game.NodeAt("A").dropTarget.Get(), &game.NodeObject("C"));
  EXPECT_EQ(game.Marks(), (std::vector<std::vector<bool>>{{false, false}, {true, false}}));
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(DragDropPuzzleTapThenTap, ATapOnASpacePictureCarriesTheItemOntoItsMarkerWhereTheTurnsJudgeIt) {
  using namespace drag_drop_puzzle_test;
  DragDropPuzzleGame game(Scene({Stage(1, {Item("A1", "A", -6, 3), Item("A2", "A", -3, 3), Item("B1", "B", 3, 3),
                                           Space("A", 2, 1, -4, -2), Space("B", 1, 2, 4, -2)})}));
  // Off the marker, on the space's picture.
  Tap(game, InputPoint::OnObject(game.StagePath() + "B1"));
  // The tap misses the marker on purpose: the item must still be carried onto it and judged there.
  // B comes too early, so this costs a wrong answer and B1 returns to its start.
  Tap(game, InputPoint::InWorld({4.5f, -2.3f, 0}));
  WaitOutTheCarry(game);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1) << "not yet B's turn";
  EXPECT_EQ(game.Find("B1")->transform.Position(), (engine::Vec3{3, 3, 0}));

  Tap(game, InputPoint::OnObject(game.StagePath() + "A1"));
  Tap(game, InputPoint::InWorld({0, 4, 0}));  // on nothing: back, and no wrong answer
  WaitOutTheCarry(game);
  EXPECT_EQ(game.Find("A1")->transform.Position(), (engine::Vec3{-6, 3, 0}));

  Tap(game, InputPoint::OnObject(game.StagePath() + "A1"));
  // Also beside the marker, but now it is A's turn. The item is accepted and leaves the stage, and
  // the space's maxItem falls from the 2 it was built with to 1.
  Tap(game, InputPoint::InWorld({-4.6f, -1.6f, 0}));
  WaitOutTheCarry(game);
  EXPECT_FALSE(game.Find("A1")) << "taken in";
  EXPECT_EQ(game.SpaceAt("A").maxItem, 1);
  // Still the one from B1: neither the tap on nothing nor the accepted item has added to it.
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_FALSE(engine::InputSystem::Of(game.world).PickedUpObject());
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

}  // namespace
