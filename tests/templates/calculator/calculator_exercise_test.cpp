/*
 * Runs small calculator scenes in a test world, largely by tapping spaces and keys and letting
 * time pass, then checks typed texts, looks, sounds, the stage number and the stored results. Many
 * tests share a two-stage scene whose first stage is won with 3 in A and 4 in B; the others build
 * a single stage to vary a value, a limit or a sound. Tests that watch a wait first give the
 * stage's sound a clip of known length. Every game is built anew, so no row depends on the one
 * before.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/templates/calculator/calculator_exercise_game.h"

namespace calculator_test {
namespace {

// Both spaces belong to stage 1 but to different exercises, so one exercise can be right while the
// other is wrong or unfinished.
const std::string A = CalcGame::SpacePath(1, "Ex1", "A");
const std::string B = CalcGame::SpacePath(1, "Ex2", "B");

/// Stage 1: exercise Ex1 with space A (3) and Ex2 with space B (4); stage 2: Ex1 with C (12).
json TwoStages() {
  return CalcScene({CalcStage(1, {CalcExercise("Ex1", 80, {{"A", 3, 2}}), CalcExercise("Ex2", -80, {{"B", 4, 2}})}),
                    CalcStage(2, {CalcExercise("Ex1", 80, {{"C", 12, 2}})})});
}

TEST(CalculatorExercise, KeysTypeIntoTheSelectedSpaceUpToItsLimit) {
  struct Row {
    const char* name;
    int limit;
    const char* keys;  // digits, 'D' for the delete key
    const char* typed;
  };
  // The limit counts characters: with a limit of 2 the keys 1, 2, 3 leave "12". In the last row
  // the delete finds nothing to remove, and the 1 typed after it must still arrive.
  const Row rows[] = {{"a limit of 0 accepts no digit", 0, "12", ""},
                      {"a space at its limit ignores further digits", 2, "123", "12"},
                      {"delete removes the last character", 3, "12D", "1"},
                      {"delete on an empty space does nothing", 3, "D1", "1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalcGame game(CalcScene({CalcStage(1, {CalcExercise("Ex1", 0, {{"A", 1, row.limit}})})}));
    const std::string space = CalcGame::SpacePath(1, "Ex1", "A");
    game.Tap(space);
    for (const char* key = row.keys; *key; ++key) game.Tap(*key == 'D' ? "Keypad/Del" : std::string("Keypad/Key") + *key);
    EXPECT_EQ(game.Typed(space), row.typed);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
  }
}

TEST(CalculatorExercise, AKeyShowsItsPressedLookForATenthOfASecondEvenWithNoSpaceSelected) {
  CalcGame game(TwoStages());
  game.Tap("Keypad/Key5");
  EXPECT_FALSE(game.Shown("Keypad/Key5"));
  EXPECT_TRUE(game.Shown("Keypad/Key5/Pressed"));
  // The key reacts to the tap, but with no space selected so far its digit must land in neither of
  // them.
  EXPECT_EQ(game.Typed(A), "");
  EXPECT_EQ(game.Typed(B), "");
  game.Seconds(0.1);
  EXPECT_TRUE(game.Shown("Keypad/Key5"));
  EXPECT_FALSE(game.Shown("Keypad/Key5/Pressed"));
}

TEST(CalculatorExercise, SelectingASpaceUnselectsTheOtherAndKeysFollowTheLastSelected) {
  CalcGame game(TwoStages());
  game.Type(A, "3");
  EXPECT_EQ(game.Look(A), "active");
  game.Tap(B);
  // The flag is read directly because the look cannot tell: A keeps its active look for its text.
  EXPECT_FALSE(game.At(A).GetComponent<calculator::CalculatorSpaceAttribute>()->isSelected);
  EXPECT_EQ(game.Look(A), "active");  // it holds text
  EXPECT_EQ(game.Look(B), "active");
  game.Tap(B);  // unselected again, empty: the normal look, but keys still write into it
  EXPECT_EQ(game.Look(B), "normal");
  game.Tap("Keypad/Key4");
  EXPECT_EQ(game.Typed(B), "4");
  EXPECT_EQ(game.Typed(A), "3");
}

TEST(CalculatorExercise, AnExerciseIsRightOnlyWhenEveryTextIsExactlyTheValue) {
  struct Row {
    const char* name;
    int value;
    const char* typed;
    const char* result;
  };
  // The text is compared, not the number, so "07" is wrong for 7 although both mean seven. A text
  // of blanks alone counts as nothing typed and gives UNFINISHED, while a blank before the digit
  // gives WRONG.
  const Row rows[] = {{"the decimal text", 7, "7", "SPLENDID"},
                      {"a leading zero", 7, "07", "WRONG"},
                      {"a leading blank", 7, " 7", "WRONG"},
                      {"another number", 7, "8", "WRONG"},
                      {"a negative value", -3, "-3", "SPLENDID"},
                      {"only blanks", 7, "  ", "UNFINISHED"},
                      {"nothing", 7, "", "UNFINISHED"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalcGame game(CalcScene({CalcStage(1, {CalcExercise("Ex1", 0, {{"A", 1, 2}, {"B", row.value, 2}})})}));
    // The texts go straight into the labels because the keypad has no key for a blank or a minus
    // sign. A is right in every row, so B alone decides the result.
    game.Typed(CalcGame::SpacePath(1, "Ex1", "A")) = "1";
    game.Typed(CalcGame::SpacePath(1, "Ex1", "B")) = row.typed;
    EXPECT_EQ(game.At(CalcGame::StagePath(1) + "/Exercise/Ex1").GetComponent<calculator::CalculatorAnswerChecker>()->CheckAnswerCompletion(),
              row.result);
  }
}

TEST(CalculatorExercise, OnlyTheWrongExerciseIsEmptiedAfterTheLoserSound) {
  CalcGame game(TwoStages());
  // A stage's sounds go by position: 0 is the instruction, 1 the winner, 2 the loser.
  game.SetClip(CalcGame::StagePath(1), 2, "loser", 1.0);
  game.Type(A, "3");
  game.Type(B, "5");
  game.Tap("Keypad/Submit");
  EXPECT_EQ(game.Wrong(), 1);
  EXPECT_EQ(game.Clips().back(), "loser");
  EXPECT_EQ(game.Look(A), "correct");
  EXPECT_EQ(game.Look(B), "wrong");
  // The two waits lie on either side of the end of the one-second loser sound: after 0.8 s the
  // wrong text still stands, and 0.3 s later it is gone.
  game.Seconds(0.8);
  EXPECT_EQ(game.Typed(B), "5");
  game.Seconds(0.3);
  EXPECT_EQ(game.Typed(B), "");
  EXPECT_EQ(game.Look(B), "normal");
  EXPECT_EQ(game.Typed(A), "3");
  EXPECT_EQ(game.Look(A), "correct");
  EXPECT_EQ(game.Manager().stageNumber, 1);
  // Ex1 kept its right answer, so correcting B is enough. The winner sound has no clip here, so
  // the next stage follows within 0.1 s.
  game.Type(B, "4");
  game.Tap("Keypad/Submit");
  game.Seconds(0.1);
  EXPECT_EQ(game.Manager().stageNumber, 2);
  EXPECT_EQ(game.Wrong(), 1);
}

TEST(CalculatorExercise, AnUnfinishedExerciseMakesTheSubmissionCountNothing) {
  struct Row {
    const char* name;
    std::string typed;    // space
    std::string blank;    // left empty
  };
  // A expects 3 and B expects 4, so 9 is wrong in either. Both orders are tried so that the result
  // cannot depend on which exercise is looked at first.
  const Row rows[] = {{"a wrong exercise before the unfinished one", A, B},
                      {"the unfinished one first", B, A}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CalcGame game(TwoStages());
    game.SetClip(CalcGame::StagePath(1), 2, "loser", 1.0);
    game.Type(row.typed, "9");
    game.Tap("Keypad/Submit");
    // Submitting again must count nothing either. The wait that follows is longer than the loser
    // sound, so a late clearing of the typed text would be noticed.
    game.Tap("Keypad/Submit");
    game.Seconds(1.5);
    EXPECT_EQ(game.Wrong(), 0);
    EXPECT_TRUE(game.Clips().empty());
    EXPECT_EQ(game.Typed(row.typed), "9");
    EXPECT_EQ(game.Look(row.typed), "active");
    EXPECT_EQ(game.Look(row.blank), "normal");
    EXPECT_TRUE(game.Shown("Keypad/Submit"));
  }
}

TEST(CalculatorExercise, ASubmitDuringTheWinnerSoundIsIgnored) {
  CalcGame game(TwoStages());
  game.SetClip(CalcGame::StagePath(1), 1, "winner", 1.0);
  game.Type(A, "3");
  game.Type(B, "4");
  game.Tap("Keypad/Submit");
  game.Tap("Keypad/Submit");  // a double tap
  game.Seconds(0.5);
  game.Tap("Keypad/Submit");
  // Three submits have been tapped by now, yet the winner sound was started once.
  EXPECT_EQ(game.Clips(), std::vector<std::string>{"winner"});
  game.Seconds(0.6);
  ASSERT_TRUE(game.FindPath(CalcGame::StagePath(2)));
  EXPECT_TRUE(game.At(CalcGame::StagePath(2)).ActiveSelf());
  EXPECT_FALSE(game.FindPath(CalcGame::StagePath(1)));
  EXPECT_EQ(game.Manager().stageNumber, 2);
  // Stage 2 is the last one, so a second stage change left over from the extra taps would end the
  // game during this wait.
  game.Seconds(1.5);
  EXPECT_EQ(game.Manager().stageNumber, 2);
  EXPECT_FALSE(game.world.IsQuitRequested());
}

TEST(CalculatorExercise, TheLastStageEndsTheGameAfterItsWinnerSoundOrAtOnceWithoutOne) {
  for (const double winner : {1.0, 0.0}) {
    SCOPED_TRACE(winner);
    CalcGame game(CalcScene({CalcStage(1, {CalcExercise("Ex1", 0, {{"A", 12, 2}})})}));
    if (winner > 0) game.SetClip(CalcGame::StagePath(1), 1, "winner", winner);
    const std::string space = CalcGame::SpacePath(1, "Ex1", "A");
    // 21 is wrong for 12, which puts the one wrong answer into the results checked at the end.
    game.Type(space, "21");
    game.Tap("Keypad/Submit");
    game.Seconds(0.1);
    // The loser sound has no clip here, so the wrong text may already be cleared. Two deletes
    // empty the space in either case, since a delete on an empty space does nothing.
    game.Tap("Keypad/Del");
    game.Tap("Keypad/Del");
    game.Type(space, "12");
    game.Tap("Keypad/Submit");
    game.pointer.Wait(2);
    game.Seconds(winner * 0.9);
    // At nine tenths of a one-second winner sound the game must still be running; without a clip
    // it must already be ending or have ended.
    EXPECT_EQ(game.world.IsQuitRequested() || game.world.HasEnded(), winner == 0);
    game.Seconds(0.2);
    EXPECT_TRUE(game.world.HasEnded());
    EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
    EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 1);
    EXPECT_EQ(game.world.Preferences().GetString("templateType"), "calc");
  }
}

TEST(CalculatorExercise, TheBoardIsDrawnThroughTheMainCameraAndLeavesTheUiLayer) {
  json scene = TwoStages();
  // The canvas and Stage start on layer 5 and must end on 0. Stage1 lies below both but starts on
  // 4 and has to keep it, so the change must not be applied blindly to all children.
  json& board = scene["objects"][2];
  board["layer"] = 5;
  board["children"][1]["layer"] = 5;                    // Stage
  board["children"][1]["children"][0]["layer"] = 4;     // Stage1, on another layer
  CalcGame game(scene);
  const engine::Canvas& canvas = *game.world.Find("Board")->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas.renderMode, engine::CanvasRenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas.worldCamera.Get(), engine::Camera::Main(game.world).Get());
  EXPECT_EQ(game.At("Board").layer, 0);
  EXPECT_EQ(game.At("Stage").layer, 0);
  EXPECT_EQ(game.At(CalcGame::StagePath(1)).layer, 4);
  game.Type(A, "3");  // pointers reach the board through the camera
  EXPECT_EQ(game.Typed(A), "3");
}

TEST(CalculatorExercise, TheInstructionButtonPlaysTheInstructionWithTheMusicLowered) {
  json scene = TwoStages();
  // The shared scene has no instruction button, so one is added to Stage1 before the game is built
  // from the JSON.
  scene["objects"][2]["children"][1]["children"][0]["children"].push_back(Key("Instruction", -800, 400, Type("CalculatorInstruction")));
  CalcGame game(scene);
  game.SetClip(CalcGame::StagePath(1), 0, "instruction", 1.0);
  engine::AudioSource& music = *game.At("GameManager").GetComponent<engine::AudioSource>();
  music.volume = game.Manager().volume = 0.5f;  // as read at start from a source with a clip
  const std::string button = CalcGame::StagePath(1) + "/Instruction";
  EXPECT_FALSE(game.At(button + "/Pressed").ActiveSelf());
  game.Tap(button);
  EXPECT_EQ(game.Clips(), std::vector<std::string>{"instruction"});
  EXPECT_TRUE(game.At(button + "/Pressed").ActiveSelf());
  // The music drops from 0.5 to 0.4 while the instruction plays and is back at 0.5 when its one
  // second is over.
  EXPECT_FLOAT_EQ(music.volume, 0.4f);
  game.Seconds(1.0);
  EXPECT_FALSE(game.At(button + "/Pressed").ActiveSelf());
  EXPECT_FLOAT_EQ(music.volume, 0.5f);
}

TEST(CalculatorExercise, BrokenStagesAreReportedOnce) {
  struct Row {
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;
  };
  // Each message is a part of the expected error text, enough to tell which problem was reported.
  const Row rows[] = {
      {"a stage name that is not a number", [](json& stages) { stages[1]["name"] = "StageTwo"; }, "\"Two\""},
      {"a stage with three sounds", [](json& stages) { stages[0]["components"].erase(4); }, "out of range on 'Board/Stage/Stage1'"},
      {"a gap in the stage numbers", [](json& stages) { stages[1]["name"] = "Stage3"; }, "no stage numbered 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json scene = TwoStages();
    row.spoil(scene["objects"][2]["children"][1]["children"]);
    CalcGame game(scene);
    // Both answers are right, so the submit takes the game on towards the next stage, where the
    // same problem could be met again. The count must still be 1.
    game.Type(A, "3");
    game.Type(B, "4");
    game.Tap("Keypad/Submit");
    game.Seconds(1);
    ASSERT_FALSE(game.errors.empty());
    EXPECT_EQ(game.Count(row.message), 1) << game.errors.front();
  }
}

}  // namespace
}  // namespace calculator_test
