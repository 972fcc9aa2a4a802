// The ordering game: the swap allowance and the wrong answers past it, lifts, drops onto no slot
// or two, the reset, one win per stage, the end of the game, content faults and drags of every speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/preference_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/templates/dragdrop/shuffle_game.h"

namespace shuffle_test {
namespace {

using engine::InputPoint;

// Plays whole ordering games with the headless pointer and checks where items end up, how many
// swaps and wrong answers are counted, and what is logged, played and stored. Each test builds a
// scene, drags items through the ShuffleGame helpers and reads the result back from the manager,
// the slots and the items. Swap() names slots, not items, so what it drags depends on the swaps
// before it. Nearly every test ends by requiring the exact list of errors the game collected,
// which is empty unless the content is faulty on purpose.
const std::vector<std::string> kInOrder = {"apple", "banana", "grapes"};
// Two swaps from being won: 1 with 2 gives Apple, Grapes, Banana, then 2 with 3 puts all in order.
// Tests that must not win yet avoid that pair.
const std::vector<std::string> kScrambled = {"grapes", "apple", "banana"};  // Grapes, Apple, Banana from the left

// Matches whole strings only, so a clip needs its full path and a log line its full text.
int Count(const std::vector<std::string>& list, const std::string& value) {
  return static_cast<int>(std::count(list.begin(), list.end(), value));
}

// The handler hears only what is logged after it is added; lines written while the game was being
// built are missing from the list.
void Record(ShuffleGame& game, std::vector<std::string>& logs) {
  game.world.Log().AddHandler([&logs](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
}

// The allowance is the triangular number of the items, 3*4/2 = 6. Swaps 7, 8 and 9 each leave the
// stage unsolved and count; swap 10 wins and does not.
TEST(ShuffleSwaps, ThreeItemsAllowSixSwapsAndEverySwapPastThemThatDoesNotWinCountsOnce) {
  const json bar = {{"name", "ProgressionBarCanvas"},
                    {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
                    {"children", {{{"name", "Slider"}, {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Slider"}}})}}}}};
  ShuffleGame game(Scene({Stage(1, kScrambled, kInOrder, "winner")}, {bar}));
  const engine::Ref<engine::Slider> slider = game.world.Find("ProgressionBarCanvas")->FindChild("Slider")->GetComponent<engine::Slider>();
  EXPECT_EQ(game.Manager().currentStageFalseLimit, 6);
  // An even number of swaps of the same two slots leaves the order as it began, so the allowance
  // is used up without a win.
  for (int swap = 1; swap <= 6; ++swap) game.Swap(2, 3);
  EXPECT_EQ(game.Manager().dragDropAttempt, 6);
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  game.Swap(2, 3);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1) << "the 7th swap";
  game.Swap(2, 3);
  // Swap 8 has restored Grapes, Apple, Banana. This is swap 9, which puts Apple in place but still
  // leaves the other two crossed, so it counts as the third wrong answer.
  game.Swap(1, 2);
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Apple", "Grapes", "Banana"}));
  EXPECT_EQ(game.Manager().falseAnswerCount, 3);
  game.Swap(2, 3);
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Apple", "Banana", "Grapes"}));
  EXPECT_EQ(game.Manager().falseAnswerCount, 3) << "the winning swap never counts";
  EXPECT_TRUE(game.Manager().IsStageWon());
  // Keeps the last value read while the slider exists, because the bar is gone by the time the
  // game asks to quit and could not be read afterwards.
  float moved = 0;
  // The limit of 300 frames, five seconds at 60 a second, makes a game that never ends fail the
  // check below instead of hanging the test.
  for (int frame = 0; frame < 300 && !game.world.IsQuitRequested(); ++frame) {
    game.pointer.Wait(1);
    if (slider) moved = slider->value;
  }
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_GT(moved, 0) << "the bar moved on the win";
  EXPECT_FALSE(game.world.Find("ProgressionBarCanvas")) << "the bar goes with the last stage";
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 3);
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "dragdrop_shuffle");
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(ShuffleSwaps, ALetGoOnItsOwnSlotOnNoSlotOrOnTwoSlotsSendsTheItemBackWithoutASwap) {
  struct Row {
    const char* name;
    engine::Vec3 at;
  };
  // Slots reach 1.2 to each side of their centre and items 0.45. At x = -1.5 the item spans -1.95
  // to -1.05, which overlaps slot 1 (up to -1.8) and slot 2 (from -1.2). At x = 3.4 it touches
  // only slot 3, its own, and at y = 3 it is above them all.
  const Row rows[] = {
      {"its own slot", {3.4f, 0.3f, 0}},
      {"no slot", {0, 3, 0}},
      {"between two other slots, touching both", {-1.5f, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ShuffleGame game(Scene({Stage(1, kScrambled, kInOrder)}));
    // Banana starts in slot 3. The two frames of hold let the contacts at the final point be
    // reported before the release.
    game.Drop("Item/Banana", InputPoint::InWorld(row.at), 10, 2);
    game.pointer.Wait(5);
    EXPECT_EQ(game.Order(), (std::vector<std::string>{"Grapes", "Apple", "Banana"}));
    // The item must return to the exact centre of its slot, even in the first row, where it was
    // let go a little off centre.
    EXPECT_EQ(game.PositionOf("Item/Banana"), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(game.Manager().dragDropAttempt, 0);
    // A slot left in this list would still count as hovered at the next release.
    EXPECT_EQ(game.Manager().hoveredSpace.size(), 0u);
    EXPECT_EQ(Count(game.Clips(), "sounds/drop.wav"), 0);
    // The other items are checked as well, since one under the dragged item is highlighted while
    // it is hovered.
    for (const char* item : {"Item/Grapes", "Item/Apple", "Item/Banana"}) {
      EXPECT_FALSE(game.At(std::string(item) + "/ActiveImage").GetComponent<engine::SpriteRenderer>()->IsEnabled()) << item;
    }
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

// One game goes through two lifts of the same item: the first returns to its own slot and must
// leave no trace, the second swaps.
TEST(ShuffleSwaps, AHeldItemIsDrawnOnTopHighlightsTheItemItHoversAndCanBeLiftedAndDroppedAgain) {
  ShuffleGame game(Scene({Stage(1, kScrambled, kInOrder)}));
  const auto shown = [&](const std::string& item) {
    return game.At(item + "/ActiveImage").GetComponent<engine::SpriteRenderer>()->IsEnabled();
  };
  game.pointer.Press(InputPoint::OnObject(game.StagePath() + "Item/Grapes"));
  game.pointer.Wait(1);
  game.pointer.Drag(InputPoint::OnObject(game.StagePath() + "Space/Slot2"), 10);
  EXPECT_TRUE(shown("Item/Grapes"));
  EXPECT_TRUE(shown("Item/Apple")) << "the swap target";
  EXPECT_FALSE(shown("Item/Banana"));
  EXPECT_EQ(game.Manager().hoveredSpace.size(), 1u);
  engine::DrawList drawn;
  engine::BuildDrawList(game.world, nullptr, drawn);
  ASSERT_FALSE(drawn.Commands().empty());
  // The last command is drawn on top. Item pictures and their ActiveImages share sorting order 5
  // in the scene, so a held item must be raised to be sure of ending up here.
  EXPECT_EQ(drawn.Commands().back().source.Get(), &game.At("Item/Grapes/ActiveImage")) << "drawn above the item it is over";

  game.pointer.Drag(InputPoint::InWorld({-3, 0, 0}), 10);
  EXPECT_FALSE(shown("Item/Apple"));
  // Back over slot 1 the list is empty: the item's own slot does not count as hovered, so letting
  // go there cannot become a swap.
  EXPECT_EQ(game.Manager().hoveredSpace.size(), 0u);
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_EQ(game.PositionOf("Item/Grapes"), (engine::Vec3{-3, 0, 0}));
  // The raised order must be undone on release; 5 is the value Item() gives the picture.
  EXPECT_EQ(game.At("Item/Grapes").GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
  EXPECT_EQ(game.Manager().dragDropAttempt, 0);

  game.Swap(1, 2);
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Apple", "Grapes", "Banana"}));
  EXPECT_EQ(game.PositionOf("Item/Grapes"), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(game.PositionOf("Item/Apple"), (engine::Vec3{-3, 0, 0}));
  EXPECT_EQ(game.Manager().dragDropAttempt, 1);
  // Two lifts but one drop sound: going back to its own slot plays none.
  EXPECT_EQ(game.Clips(), (std::vector<std::string>{"sounds/pick.wav", "sounds/pick.wav", "sounds/drop.wav"}));
  EXPECT_FALSE(shown("Item/Apple"));
  EXPECT_FALSE(shown("Item/Grapes"));
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(ShuffleReset, TheResetButtonPutsEveryItemBackAndTheSwapCountGoesOn) {
  ShuffleGame game(Scene({Stage(1, kScrambled, kInOrder)}, {ResetButton()}));
  // Five is odd, so Grapes and Banana end up exchanged, and one swap of the allowance of six is
  // left for the part after the reset.
  for (int swap = 1; swap <= 5; ++swap) game.Swap(1, 3);
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Banana", "Apple", "Grapes"}));
  engine::SceneObject& reset = *game.world.Find("ResetButton");
  game.pointer.Press(InputPoint::OnObject("ResetButton"));
  game.pointer.Wait(1);
  EXPECT_TRUE(reset.FindChild("ActiveImage")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  // The pressed look replaces the normal picture instead of covering it, and the release must
  // switch both back.
  EXPECT_FALSE(reset.GetComponent<engine::SpriteRenderer>()->IsEnabled());
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_FALSE(reset.FindChild("ActiveImage")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  EXPECT_TRUE(reset.GetComponent<engine::SpriteRenderer>()->IsEnabled());
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Grapes", "Apple", "Banana"}));
  EXPECT_EQ(game.PositionOf("Item/Grapes"), (engine::Vec3{-3, 0, 0}));
  EXPECT_EQ(game.PositionOf("Item/Banana"), (engine::Vec3{3, 0, 0}));
  // The reset restores the order but not the allowance; otherwise a player could avoid wrong
  // answers by resetting.
  EXPECT_EQ(game.Manager().dragDropAttempt, 5);
  EXPECT_EQ(Count(game.Clips(), "sounds/correct.wav"), 1) << "the button's sound";
  // The 6th swap, the last free one. The next undoes it, leaving the stage unsolved, and so is the
  // first to count.
  game.Swap(2, 3);
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  game.Swap(2, 3);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1) << "the 7th swap of the stage";
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// Each stage is judged only after a swap; once won, nothing touches it until the next stage.
TEST(ShuffleStages, AStageInOrderIsWonOnlyAfterASwapAndItsUndoingAndOnlyOnce) {
  // Stage 1 starts solved, so the second between here and the first swap would reveal a win judged
  // without one. Stage 2 starts scrambled to show that play resumes normally.
  ShuffleGame game(Scene({Stage(1, kInOrder, kInOrder, "winner"), Stage(2, kScrambled, kInOrder)}, {ResetButton()}));
  std::vector<std::string> logs;
  Record(game, logs);
  game.Seconds(1);
  EXPECT_FALSE(game.Manager().IsStageWon());
  game.Swap(1, 2);
  EXPECT_FALSE(game.Manager().IsStageWon());
  game.Swap(1, 2);
  ASSERT_TRUE(game.Manager().IsStageWon());
  // During the winner sound: the reset and the locked items change nothing.
  game.pointer.Press(InputPoint::OnObject("ResetButton"));
  game.pointer.Release();
  game.pointer.Wait(1);
  // Tries to drag Apple onto slot 3. With the items locked, neither the order nor the count of two
  // swaps may change.
  game.Swap(1, 3);
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Apple", "Banana", "Grapes"}));
  EXPECT_EQ(game.Manager().dragDropAttempt, 2);
  game.Seconds(2);
  ASSERT_EQ(game.Manager().ActiveStage()->name, "Stage2");
  EXPECT_FALSE(game.Manager().IsStageWon());
  // The count starts again with each stage, and with it the use of the allowance.
  EXPECT_EQ(game.Manager().dragDropAttempt, 0);
  // A second line here would mean the stage had been won twice, for instance by the attempts made
  // during the sound.
  EXPECT_EQ(Count(logs, "Stage1 Completed"), 1);
  // The handler was added after the game was built, so only the limit worked out for the second
  // stage is seen.
  EXPECT_EQ(Count(logs, "Current stage max false attempt:6"), 1) << "the second stage's";
  game.Swap(1, 2);
  EXPECT_EQ(game.Order(), (std::vector<std::string>{"Apple", "Grapes", "Banana"})) << "the next stage plays";
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// No item has the type "pear", so slot 3 starts empty and Banana, which no slot names, has no
// place to return to. Both must be reported without stopping the rest of the stage.
TEST(ShuffleStages, ASlotWhoseInitialItemIsMissingIsOneErrorAndTheOtherItemsStillSwap) {
  ShuffleGame game(Scene({Stage(1, {"grapes", "apple", "pear"}, kInOrder)}));
  game.Swap(1, 2);
  // Reads slot 1 directly, because Order() would also follow the currentItem of slot 3, which has
  // none.
  EXPECT_EQ(game.At("Space/Slot1").GetComponent<DragAndDropShuffle::ShuffleSpace>()->currentItem->Object().name, "Apple");
  // Stops the test when the list is empty, as the next line reads its first entry.
  ASSERT_EQ(game.errors.size(), 1u);
  EXPECT_EQ(game.errors[0], "Stage/Stage1/Space/Slot3: no item of type \"pear\" (its initialItem) in its stage");
  game.Drop("Item/Banana", InputPoint::OnObject(game.StagePath() + "Space/Slot1"));
  EXPECT_EQ(game.errors.back(), "Stage/Stage1/Item/Banana has no slot");
  EXPECT_EQ(game.errors.size(), 2u) << "one error per release, none per frame";
}

TEST(ShuffleWindowsTab, TheQuestionWindowHidesSlotsAndItemsUntilItsExitButtonOnEveryStage) {
  ShuffleGame game(Scene({WithQuestionWindow(Stage(1, kScrambled, kInOrder)), WithQuestionWindow(Stage(2, kScrambled, kInOrder))}, {},
                         "ShuffleWTGameManager"));
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "dragdrop_shuffle_windows_tab");
  for (const char* stage : {"Stage1", "Stage2"}) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(game.Manager().ActiveStage()->name, stage);
    // Looked up again for each stage, since At() searches below the active one.
    engine::SceneObject& window = game.At("Question");
    EXPECT_FALSE(window.ActiveSelf()) << "starts closed";
    // The second round shows that closing the window leaves it ready to be opened again, with
    // slots and items hidden and restored as before.
    for (int showing = 0; showing < 2; ++showing) {
      game.At("QuestionButton").GetComponent<engine::Button>()->Press();
      EXPECT_TRUE(window.ActiveSelf());
      EXPECT_FALSE(game.At("Space").ActiveSelf());
      EXPECT_FALSE(game.At("Item").ActiveSelf());
      window.FindPath("Panel/Exit")->GetComponent<engine::Button>()->Press();
      EXPECT_FALSE(window.ActiveSelf());
      EXPECT_TRUE(game.At("Space").ActiveSelf());
      EXPECT_TRUE(game.At("Item").ActiveSelf());
    }
    game.pointer.Wait(1);
    // These two swaps solve the scrambled order, so each stage is played to its end after its
    // window has been used.
    game.Swap(1, 2);
    game.Swap(2, 3);
    EXPECT_TRUE(game.Manager().IsStageWon());
    EXPECT_EQ(game.Manager().currentStageFalseLimit, 6);
    // Gives the game time to move on: to Stage2 for the next round of the loop, or to the quit
    // request after the last one.
    game.Seconds(1);
  }
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// One-frame jumps and slower drags, let go at once or a few frames later, with either follower,
// onto the next slot, across a slot to the last one, and off every slot; each from every phase of
// the physics steps against the frames, so that some releases come before the contacts of the
// last move are reported.
TEST(ShuffleFastDrop, EveryDragLengthAndHoldLeavesEachItemInASlotOfItsOwn) {
  for (const char* follower : {"DragAndDropEvent", "DragAndDropEventRigidBody"}) {
    for (int dragFrames = 1; dragFrames <= 5; ++dragFrames) {
      for (int hold : {0, 1, 3}) {
        // Waiting 0 to 5 frames before the first press shifts the whole series of drags against
        // the physics steps. In all there are 2*5*3*6 = 180 games of three drags each.
        for (int phase = 0; phase < 6; ++phase) {
          SCOPED_TRACE(std::string(follower) + ", " + std::to_string(dragFrames) + " frames, let go after " + std::to_string(hold) +
                       ", phase " + std::to_string(phase));
          ShuffleGame game(Scene({Stage(1, kScrambled, kInOrder, nullptr, follower)}));
          game.pointer.Wait(phase);
          int swaps = 0;
          // The null stands for a drop off every slot and needs the cast, because a braced list in
          // a range loop must have elements of one type. When both swaps succeed the order goes
          // from Grapes, Apple, Banana to Apple, Grapes, Banana and then Banana, Grapes, Apple, so
          // the stage is not won and the third drag still works.
          for (const char* to : {"Space/Slot2", "Space/Slot3", static_cast<const char*>(nullptr)}) {
            const std::vector<std::string> before = game.Order();
            game.pointer.Press(InputPoint::OnObject(game.StagePath() + "Item/" + game.Holder(1)));
            game.pointer.Wait(1);
            game.pointer.Drag(to ? InputPoint::OnObject(game.StagePath() + to) : InputPoint::InWorld({0, 4, 0}), dragFrames);
            game.pointer.Wait(hold);
            game.pointer.Release();
            // Lets contacts that arrive after the release take effect, so a late one that moved an
            // item or left it astray would be caught.
            game.pointer.Wait(10);
            const std::vector<std::string> order = game.Order();
            // A set drops duplicates, so fewer than three names means two slots hold the same
            // item.
            EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u);
            for (int slot = 1; slot <= 3; ++slot) {
              const std::string item = "Item/" + order[slot - 1];
              EXPECT_EQ(game.PositionOf(item), (engine::Vec3{-3.0f + 3.0f * (slot - 1), 0, 0})) << item;
              // Checks the link from item to slot; Holder() read the one from slot to item. The
              // two must agree, or the next drag would start from the wrong slot.
              EXPECT_EQ(game.At(item).GetComponent<DragAndDropShuffle::ShuffleItem>()->currentSpace.Get(),
                        game.At("Space/Slot" + std::to_string(slot)).GetComponent<DragAndDropShuffle::ShuffleSpace>().Get());
            }
            const bool swapped = order != before;
            swaps += swapped ? 1 : 0;
            if (!to) {
              // Tested before the other branch also because a string cannot be made from a null
              // pointer.
              EXPECT_FALSE(swapped) << "off every slot";
            } else if (std::string(to) == "Space/Slot2" || std::string(follower) == "DragAndDropEvent") {
              // A body trailing the pointer across a slot may be let go over two slots: no swap then.
              EXPECT_TRUE(swapped) << to;
            }
          }
          // Adds up the changes of order actually seen, so a swap counted but not made, or made
          // but not counted, fails here whichever drags succeeded.
          EXPECT_EQ(game.Manager().dragDropAttempt, swaps);
          EXPECT_EQ(game.errors, std::vector<std::string>{});
        }
      }
    }
  }
}

}  // namespace
}  // namespace shuffle_test
