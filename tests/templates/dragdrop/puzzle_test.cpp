// The puzzle game: how a release is judged, filled and freed spaces, one win per stage, the
// counter's start at every stage, the countdown and drops of every speed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigid_body_2d.h"
#include "engine/ui/button.h"
#include "tests/templates/dragdrop/puzzle_game.h"

namespace puzzle_test {
namespace {

using engine::InputPoint;

// Pieces along the top; a 3 × 3 space for suns on the right and one for any piece on the left.
json SkyStage(int number = 1, float time = 0, const char* winner = nullptr) {
  // There are as many spaces as pieces, so a win by space needs all three placed. The values add
  // up to 2 + 1 + 2 = 5, the total that the counter tests rely on.
  return Stage(number,
               {Piece("Sun1", "sun", 2, -6, 3), Piece("Moon", "moon", 1, -4, 3), Piece("Sun2", "sun", 2, -2, 3)},
               {Hole("Sun", 4, -2, {"sun"}), Hole("Any", -4, -2), Hole("Sky", 0, -2)}, time, winner);
}

int Count(const std::vector<std::string>& list, const std::string& value) {
  return static_cast<int>(std::count(list.begin(), list.end(), value));
}

TEST(PuzzleDrops, EachReleaseIsJudgedByTheSpaceUnderItAndTheDistanceOfItsCentre) {
  // The expectations for one release: whether the piece is placed, how many wrong answers it adds
  // and which clips play, in order.
  struct Row {
    const char* name;
    const char* piece;
    engine::Vec3 at;
    bool placed;
    int wrong;
    std::vector<std::string> clips;
  };
  // The Sun space is centred on (4, -2) and reaches 1.5 to each side. The drops lie 0.8, 1.2, 0.9
  // and 0.85 × √2 = 1.2 units from the centre, all four over the space. Distance decides only for
  // an accepted type: the moon is wrong at 0.8 and at 1.2, while the sun is placed at 0.9 and
  // springs back at 1.2.
  const Row rows[] = {
      {"a refused type within 1 unit is a wrong answer", "Moon", {4.8f, -2, 0}, false, 1, {"sounds/wrong.wav"}},
      {"a refused type further off is one too", "Moon", {5.2f, -2, 0}, false, 1, {"sounds/wrong.wav"}},
      {"an accepted type within 1 unit is placed", "Sun1", {4.9f, -2, 0}, true, 0, {"sounds/correct.wav", "sounds/drop.wav"}},
      {"an accepted type 1.2 units away springs back silently", "Sun1", {4.85f, -1.15f, 0}, false, 0, {}},
      {"away from every space springs back silently", "Sun1", {0, 3, 0}, false, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PuzzleGame game(Scene({{"CountBySpace", true}}, {SkyStage()}));
    const engine::Vec3 start = game.PositionOf(std::string("Item/") + row.piece);
    game.Drop(std::string("Item/") + row.piece, InputPoint::InWorld(row.at));
    const engine::Vec3 at = game.PositionOf(std::string("Item/") + row.piece);
    EXPECT_EQ(game.PieceAt(std::string("Item/") + row.piece).HasDone, row.placed);
    EXPECT_EQ(game.HoleAt("Space/Sun").HasDone, row.placed);
    // A placed piece snaps to the centre of the space, not to the point where it was let go.
    EXPECT_EQ(at, row.placed ? (engine::Vec3{4, -2, 0}) : start);
    EXPECT_EQ(game.Manager().falseAnswerCount, row.wrong);
    EXPECT_EQ(game.Clips(), row.clips);
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(PuzzleDrops, AFilledSpaceSendsTheNextPieceBackAndKeepsItsOwnThroughADoubleTap) {
  PuzzleGame game(Scene({{"CountBySpace", true}}, {SkyStage()}));
  game.Drop("Item/Sun1", "Space/Sun");
  // Sun2 has an accepted type, so being sent back from a filled space is no wrong answer. The
  // one-frame drag makes it a flick.
  game.Drop("Item/Sun2", "Space/Sun", 1);
  EXPECT_EQ(game.PositionOf("Item/Sun2"), (engine::Vec3{-2, 3, 0}));
  // Pressed again at once, while it may still touch the filled space: the space stays filled.
  game.pointer.Press(InputPoint::OnObject("Stage/Stage1/Item/Sun2"));
  // No frame passes between press and release, which makes this the shortest possible tap.
  game.pointer.Release();
  game.pointer.Wait(2);
  EXPECT_TRUE(game.HoleAt("Space/Sun").HasDone);
  EXPECT_TRUE(game.PieceAt("Item/Sun1").HasDone);
  EXPECT_EQ(game.PositionOf("Item/Sun1"), (engine::Vec3{4, -2, 0}));
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  EXPECT_EQ(Count(game.Clips(), "sounds/correct.wav"), 1);
}

TEST(PuzzleDrops, LiftingAPlacedPieceFreesItsSpaceAndDroppingItBackLeavesTheCounterWhereItWas) {
  PuzzleGame game(Scene({{"CountBySpace", true}, {"UseGlobalCounter", true}}, {SkyStage()}, {bucket_test::Hud()}));
  game.Drop("Item/Sun1", "Space/Sun");
  EXPECT_EQ(game.Manager().Counter, 2);
  // The press alone, without any movement, must free the space and take the piece's value of 2 off
  // the counter.
  game.pointer.Press(InputPoint::OnObject("Stage/Stage1/Item/Sun1"));
  game.pointer.Wait(1);
  EXPECT_FALSE(game.HoleAt("Space/Sun").HasDone);
  EXPECT_FALSE(game.PieceAt("Item/Sun1").HasDone);
  EXPECT_EQ(game.Manager().Counter, 0);
  game.pointer.Drag(InputPoint::OnObject("Stage/Stage1/Space/Sun"), 3);
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_TRUE(game.HoleAt("Space/Sun").HasDone);
  // The counter goes 2, 0, 2. Had the lift not taken the value off, dropping the piece back would
  // have left 4.
  EXPECT_EQ(game.Manager().Counter, 2);
  EXPECT_EQ(game.Shown("GlobalCounter"), "2");
  EXPECT_EQ(Count(game.Clips(), "sounds/correct.wav"), 2);
}

// The last two pieces land within one drop sound of each other, so both completion checks run
// during the winner sound and find the stage complete.
TEST(PuzzleStages, AStageIsWonOnceWithOrWithoutATimer) {
  for (const bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "timed" : "untimed");
    // Three stages are needed to see a double win: a second advance would end on Stage3 instead of
    // Stage2. The limit of 60 s keeps the timed run far from its time-out.
    PuzzleGame game(Scene({{"CountBySpace", true}, {"UseTimer", timed}}, {SkyStage(1, 60, "winner"), SkyStage(2, 60), SkyStage(3, 60)},
                          {bucket_test::Hud()}));
    std::vector<std::string> logs;
    game.world.Log().AddHandler([&](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
    game.Drop("Item/Sun1", "Space/Sun");
    game.Drop("Item/Moon", "Space/Any", 1);
    game.Drop("Item/Sun2", "Space/Sky", 1);
    EXPECT_FALSE(game.Manager().IsStageWon()) << "judged once the drop sound has ended";
    // The wait outlasts the rest of the last drop sound, after which the stage is judged.
    game.Seconds(0.2);
    EXPECT_TRUE(game.Manager().IsStageWon());
    game.Seconds(2);
    EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage2");
    EXPECT_EQ(Count(logs, "Stage1 Completed"), 1);
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(PuzzleStages, UnderReverseCountingEveryStageStartsAtItsTotalWhateverTheWinnerSound) {
  // The cast gives both entries one type; a plain nullptr beside a string literal would leave the
  // list's element type undeducible.
  for (const char* winner : {static_cast<const char*>(nullptr), "winner"}) {
    SCOPED_TRACE(winner ? "a winner sound over 1 s" : "no winner sound");
    // The second stage gets a piece worth 4 and a space for it, raising its total from 5 to 9.
    // Different totals show whether the counter is set up anew or carried over.
    json second = SkyStage(2);
    second["children"][0]["children"].push_back(Piece("Star", "star", 4, 6, 3));
    second["children"][1]["children"].push_back(Hole("Night", 8, -2));
    PuzzleGame game(Scene({{"CountBySpace", true}, {"UseGlobalCounter", true}, {"IsReverseCounting", true}},
                          {SkyStage(1, 0, winner), second}, {bucket_test::Hud()}));
    EXPECT_EQ(game.Manager().Counter, 5);
    game.Drop("Item/Sun1", "Space/Sun");
    game.Drop("Item/Moon", "Space/Any");
    game.Drop("Item/Sun2", "Space/Sky");
    // Counting down from 5: 5 - 2 - 1 - 2 = 0.
    EXPECT_EQ(game.Manager().Counter, 0);
    game.Seconds(2);
    ASSERT_EQ(game.Manager().ActiveStage()->name, "Stage2");
    EXPECT_EQ(game.Manager().Counter, 9);
    // The star is worth 4, so the counter must read 9 - 4 = 5 afterwards.
    game.Drop("Item/Star", "Space/Night");
    game.Seconds(1);
    EXPECT_EQ(game.Manager().Counter, 5) << "the stage's own drops count down from its total";
  }
}

TEST(PuzzleStages, AContentFaultInTheTimedSetUpIsReportedOnceAndTheGameRunsUntimed) {
  // Child 2 of the HUD is the pop-up, and component 5 of a stage is its timer handler.
  json noPopUp = bucket_test::Hud();
  noPopUp["children"].erase(2);
  json noHandler = SkyStage(1, 1);
  noHandler["components"].erase(5);
  struct Row {
    const char* name;
    json first;
    std::vector<json> extra;
    std::string error;
  };
  const Row rows[] = {
      {"no timer", SkyStage(1, 1), {}, "UseTimer == true , but no timer script component found"},
      {"no pop-up", SkyStage(1, 1), {noPopUp}, "PopUp not found!! Required if useTimer == true"},
      {"a stage without its handler", noHandler, {bucket_test::Hud()},
       "The object of type 'PuzzleTimerStageHandler' has been destroyed or was never set, but it is still being accessed."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PuzzleGame game(Scene({{"CountBySpace", true}, {"UseTimer", true}}, {row.first, SkyStage(2, 1)}, row.extra));
    // Three seconds are well past the limit of 1 s, so a countdown that had started in spite of
    // the fault would show up as a wrong answer.
    game.Seconds(3);
    EXPECT_EQ(game.Manager().falseAnswerCount, 0) << "no time-out";
    game.Drop("Item/Sun1", "Space/Sun");
    game.Drop("Item/Moon", "Space/Any");
    game.Drop("Item/Sun2", "Space/Sky");
    game.Seconds(1);
    EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage2");
    // Stage 2 is timed as well. Comparing the whole list proves that the fault is not reported
    // again when that stage starts.
    EXPECT_EQ(game.errors, std::vector<std::string>{row.error});
  }
}

TEST(PuzzleStages, ATimeOutCountsOnceLocksThePiecesAndTheResetStartsTheStageAgain) {
  PuzzleGame game(Scene({{"CountBySpace", true}, {"UseTimer", true}, {"UseGlobalCounter", true}}, {SkyStage(1, 2)},
                        {bucket_test::Hud()}));
  // The reference is taken while the counter is shown, because its active flag is read later when
  // the pop-up has hidden it.
  const engine::Ref<engine::SceneObject> counter = game.world.Find("GlobalCounter");
  game.Drop("Item/Sun1", "Space/Sun");
  // Four seconds are twice the limit, yet the time-out may count only once. Sun1 alone does not
  // complete the stage, so the countdown is not ended by a win.
  game.Seconds(4);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_FALSE(counter->ActiveSelf());
  game.Drop("Item/Moon", "Space/Any");
  EXPECT_FALSE(game.PieceAt("Item/Moon").HasDone) << "locked behind the pop-up";
  // Pressing the pop-up's button resets the stage: the space is freed, the piece goes home, the
  // counter falls from 2 to 0 and is shown again.
  game.world.Find("PopUp")->FindChild("PopUpButton")->GetComponent<engine::Button>()->Press();
  game.pointer.Wait(1);
  EXPECT_FALSE(game.HoleAt("Space/Sun").HasDone);
  EXPECT_EQ(game.PositionOf("Item/Sun1"), (engine::Vec3{-6, 3, 0}));
  EXPECT_EQ(game.Manager().Counter, 0);
  EXPECT_TRUE(counter->ActiveSelf());
  game.Drop("Item/Sun1", "Space/Sun");
  EXPECT_TRUE(game.PieceAt("Item/Sun1").HasDone) << "unlocked";
  game.Seconds(4);
  EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "the next time-out counts again";
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(PuzzleStages, AStageWithoutItsItemContainerIsReportedOnce) {
  json stage = SkyStage();
  // Child 0 of a stage is its Item container.
  stage["children"].erase(0);
  PuzzleGame game(Scene({{"CountBySpace", true}}, {stage}));
  game.Seconds(1);
  EXPECT_EQ(game.errors, std::vector<std::string>{"ItemContainer not found"});
}

// Flicks of one frame and more, let go at once or a few frames later, with either follower.
TEST(PuzzleFastDrop, EveryDragLengthAndHoldPlacesThePieceOrSendsItBack) {
  // Two followers and six drag lengths make 12 games. In each of them four pieces are let go after
  // holds of 0 to 3 frames.
  for (const char* follower : {"DragAndDropEvent", "DragAndDropEventRigidBody"}) {
    for (int dragFrames = 1; dragFrames <= 6; ++dragFrames) {
      std::vector<json> pieces;
      std::vector<json> holes = {Hole("Moons", 0, -3.5f, {"moon"})};
      for (int hold = 0; hold < 4; ++hold) {
        // Every hold has its own piece and space, so one placement cannot get in the way of the
        // next. Hold 2, for example, takes its piece from x = -5.5 to the space at x = 2.
        pieces.push_back(Piece("Sun" + std::to_string(hold), "sun", 1, -7.5f + hold, 4, follower));
        holes.push_back(Hole("Sun" + std::to_string(hold), -6.0f + 4 * hold, 0, {"sun"}));
      }
      // The Moons space refuses every sun, so it stays empty and the stage cannot be won halfway
      // through the runs.
      PuzzleGame game(Scene({{"CountBySpace", true}}, {Stage(1, pieces, holes)}));
      for (int hold = 0; hold < 4; ++hold) {
        SCOPED_TRACE(std::string(follower) + ", " + std::to_string(dragFrames) + " frames, let go after " + std::to_string(hold));
        const std::string piece = "Item/Sun" + std::to_string(hold);
        // The refusing space comes first, and a null entry stands for the piece's own space. In
        // this order the second drag also shows that a refused piece can still be picked up and
        // placed.
        for (const char* hole : {static_cast<const char*>("Space/Moons"), static_cast<const char*>(nullptr)}) {
          game.pointer.Press(InputPoint::OnObject(game.StagePath() + piece));
          game.pointer.Wait(1);
          game.pointer.Drag(InputPoint::OnObject(game.StagePath() + (hole ? hole : "Space/Sun" + std::to_string(hold))), dragFrames);
          game.pointer.Wait(hold);
          game.pointer.Release();
          // The 20 frames let the piece come to rest, so that its position can be compared
          // exactly.
          game.pointer.Wait(20);
          const engine::Vec3 at = game.PositionOf(piece);
          const engine::Vec3 home = {-7.5f + hold, 4, 0};
          const engine::Vec3 space = {-6.0f + 4 * hold, 0, 0};
          EXPECT_EQ(at, hole ? home : space);
          EXPECT_EQ(game.PieceAt(piece).HasDone, !hole);
        }
        // Each hold adds one refusal by the Moons space and nothing for its own: after hold 2 the
        // count is 3.
        EXPECT_EQ(game.Manager().falseAnswerCount, hold + 1);
      }
      EXPECT_EQ(game.errors, std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace puzzle_test
