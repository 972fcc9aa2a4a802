// The memory game: pairs, wrong pairs and their limit, the hidden timer, and fast hands.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/preference_store.h"
#include "engine/core/transform.h"
#include "tests/templates/touch/touch_puzzle_game.h"

namespace touch_test {
namespace {

using IntTouchPuzzle::InteractiveTouchPuzzleGameManager;

// Plays the memory game through pointer presses and checks its pair count, its hidden timer and
// the assessment it stores. A press runs one frame, far less than a card needs to turn, so presses
// in a row test fast hands, and the longer waits let cards turn back and sounds end. The tests
// read the open card and the pair count from a state held by the world, and the timer and attempts
// from the manager.
TEST(TouchPuzzle, TheWrongPairLimitIsEightyPercentOfThePairingsForAnyNumberOfPairs) {
  // Three pairs are six cards, which make 6 * 5 / 2 = 15 pairings, and 80 percent of that is 12.
  // Two pairs make 6 pairings, and 4.8 is cut to 4.
  const std::vector<std::pair<std::int64_t, int>> rows = {{1, 0}, {2, 4}, {3, 12}, {4, 22}, {5, 36}, {6, 52}, {7, 72}, {20, 624}};
  for (const auto& [pairs, limit] : rows) {
    SCOPED_TRACE(pairs);
    EXPECT_EQ(InteractiveTouchPuzzleGameManager::WrongPairLimit(pairs), limit);
  }
  // 80 percent of about 8e18 pairings does not fit an int, so the limit stops at the largest one.
  EXPECT_EQ(InteractiveTouchPuzzleGameManager::WrongPairLimit(2'000'000'000), std::numeric_limits<int>::max());
}

TEST(TouchPuzzle, ThreePairsGiveTheTimerNineSevenAndFiveSecondsAndTheThirteenthWrongPairMarksTheStage) {
  TouchPuzzleGame game(PuzzleScene({3, 1}));
  InteractiveTouchPuzzleGameManager& manager = game.Manager();
  EXPECT_EQ(manager.startTime, 9);
  EXPECT_EQ(manager.assestmentMaxWrongAttempt, 12);
  EXPECT_FALSE(manager.isTimerActive);
  game.Press("P1a");
  EXPECT_TRUE(manager.isTimerActive) << "the first press starts the timer";
  game.Press("P1b");
  // A found pair takes 2 off the 9. The last pair of this stage gets 5, whereas a stage that
  // starts with one pair gets 3.
  EXPECT_EQ(manager.startTime, 7);
  EXPECT_EQ(game.Puzzle().pairCounter, 1);
  EXPECT_FALSE(game.CardAt("P1a").clickable);
  game.WrongPair("P2a", "P3a");
  // Read after one wrong pair, about 1.6 seconds and well inside the timer's 7, since a timer that
  // runs out adds to this count too.
  EXPECT_EQ(manager.falseAnswerCount, 0) << "wrong pairs count only toward the assessment";
  for (int wrong = 2; wrong <= 12; ++wrong) game.WrongPair("P2a", "P3a");
  EXPECT_EQ(manager.currentAttempt, 12);
  // Twelve wrong pairs equal the limit and still pass; the thirteenth goes over it.
  EXPECT_TRUE(game.Manager().gameAssestment().assestmentResult.gameResults[0].isUnderstand);
  game.WrongPair("P3b", "P2b");
  EXPECT_FALSE(game.Manager().gameAssestment().assestmentResult.gameResults[0].isUnderstand);
  EXPECT_TRUE(game.FaceDown("P2b"));
  EXPECT_TRUE(game.FaceDown("P3b"));
  // The last two pairs in four frames: both correct sounds come after the stage is complete.
  game.Press("P2a");
  game.Press("P2b");
  EXPECT_EQ(manager.startTime, 5);
  game.Press("P3b");
  game.Press("P3a");
  game.Seconds(0.2);
  EXPECT_FALSE(manager.isTimerActive) << "stopped at the win";
  game.Seconds(2);
  EXPECT_EQ(game.StageName(), "Stage2");
  EXPECT_EQ(manager.StageNumber(), 2) << "advanced once";
  EXPECT_EQ(manager.startTime, 3);
  EXPECT_EQ(manager.currentAttempt, 0);
  EXPECT_EQ(game.Puzzle().pairCounter, 0);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// A child taps a third card before the wrong pair is blocked (0.2 s): it is ignored, and the two
// cards of the wrong pair turn back.
TEST(TouchPuzzle, PressesDuringAWrongPairAreIgnoredAndBothItsCardsTurnBack) {
  TouchPuzzleGame game(PuzzleScene({3}));
  game.Press("P1a");
  game.Press("P2a");
  game.Press("P1b");  // would pair with the first card
  game.Press("P3a");
  EXPECT_EQ(game.Puzzle().pairCounter, 0);
  EXPECT_TRUE(game.Puzzle().wait);
  game.Seconds(1.5);
  EXPECT_FALSE(game.Puzzle().wait);
  EXPECT_FALSE(game.Puzzle().OpenedItem);
  for (const char* card : {"P1a", "P2a", "P1b", "P3a"}) {
    SCOPED_TRACE(card);
    EXPECT_TRUE(game.FaceDown(card));
    EXPECT_TRUE(game.CardAt(card).clickable);
  }
  game.Press("P1a");
  game.Press("P1b");
  EXPECT_EQ(game.Puzzle().pairCounter, 1) << "the game goes on";
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(TouchPuzzle, ACardTurnsInTwentyFramesAndPressedAgainItClosesTheAttempt) {
  TouchPuzzleGame game(PuzzleScene({2}));
  // The fixture's Press would run a frame itself, so the pointer is used directly and the ten
  // frames count from the press.
  game.pointer.Press(engine::InputPoint::OnObject(game.CardPath("P1a")));
  game.pointer.Release();
  game.Frames(10);
  EXPECT_NEAR(game.CardAt("P1a").GetTransform().EulerAngles().y, 90, 0.01);
  EXPECT_TRUE(game.FaceDown("P1a")) << "the faces swap at the step after 90 degrees";
  game.Frames(1);
  EXPECT_FALSE(game.FaceDown("P1a"));
  game.Frames(9);
  // The angle ends at 0 and not at 180: the card turns to its edge, swaps faces and comes back
  // upright.
  EXPECT_NEAR(game.CardAt("P1a").GetTransform().EulerAngles().y, 0, 0.01);
  EXPECT_EQ(game.Puzzle().OpenedItem.Get(), &game.CardAt("P1a").Object());

  game.Press("P1a");
  EXPECT_FALSE(game.Puzzle().OpenedItem);
  game.Frames(20);
  EXPECT_TRUE(game.FaceDown("P1a"));
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(TouchPuzzle, TheHiddenTimerCountsAWrongAnswerEachTimeItRunsOutAndStartsAgain) {
  TouchPuzzleGame game(PuzzleScene({1}));
  EXPECT_EQ(game.Manager().startTime, 3);
  game.Press("P1a");
  // In 420 frames the 3-second timer runs out near 3 and 6 seconds and is about a second into its
  // third run.
  game.Seconds(7);
  EXPECT_EQ(game.Manager().falseAnswerCount, 2);
  EXPECT_GT(game.Manager().timeRemaining, 0);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(TouchPuzzle, TheLastPairStoresTheAssessmentAndEndsTheGame) {
  TouchPuzzleGame game(PuzzleScene({1}));
  game.Press("P1b");
  game.Press("P1a");
  game.Seconds(2);
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_FALSE(game.world.Find("ProgressionBarCanvas"));
  // One pair allows 0 wrong pairs, and none was made, so the stage counts as understood.
  EXPECT_EQ(game.Preference("gameAssestment"),
            R"({"templateType":"interactive_touch_puzzle","stageCount":1,"gameResults":[{"stageNum":1,"isUnderstand":true}]})");
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(TouchPuzzle, AStageWithoutPairsFailsAtTheHookNotTheProcess) {
  json scene = PuzzleScene({1});
  // Takes away ItemPair itself, not just the pairs in it.
  scene["objects"][3]["children"][0]["children"] = json::array();
  TouchPuzzleGame game(scene);
  game.Seconds(1);
  ASSERT_EQ(game.errors.size(), 1u);
  EXPECT_EQ(game.errors[0], "the stage 'Stage1' has no child \"ItemPair\"");
}

}  // namespace
}  // namespace touch_test
