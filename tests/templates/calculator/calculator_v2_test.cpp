/*
 * Plays calculator scenes through a headless pointer and checks what a player would notice: typed
 * text, space images, sounds, the wrong-answer count and stage progress. Each test builds its
 * scene as JSON, hands it to a V2Game, types into spaces and presses Answer in the open
 * calculator. Two ways of judging are covered: an equation that judges its spaces together, and
 * spaces that carry their own answers. Clips have to be set before the action that plays them, and
 * time moves only when a test waits, so the waits are tied to clip and animation lengths.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/calculator/calculator_v2_game.h"

namespace calculator_test {
namespace {

const std::string A = V2Game::SpacePath(1, "Exercise1", "A");
const std::string B = V2Game::SpacePath(1, "Exercise1", "B");

// One stage with one exercise whose two spaces hold up to 3 characters each. The spaces are judged
// through the equation, which must come out as result.
json OneEquation(const std::string& equation, double result) {
  return V2Scene({V2Stage(1, {V2Exercise("Exercise1", 100, {{"A", 3, ""}, {"B", 3, ""}}, equation, result)})});
}

// Both spaces are filled before the single Answer press, so one press has to give the same look to
// A and B.
TEST(CalculatorV2, AnEquationJudgesAllItsSpacesWithOneAnswerPress) {
  struct Row {
    const char* name;
    const char* equation;
    double result;
    const char* a;
    const char* b;
    bool right;
  };
  // Worked values: 3*3+4 is 13 only if both A's are replaced; 2 m is 200 cm, plus 5 is 205, while
  // 20 typed for A would give 2005. In doubles 1/10+2/10 is 0.30000000000000004, so the last row
  // fails without a tolerance.
  const Row rows[] = {{"a sum that holds", "A+B", 7, "3", "4", true},
                      {"a sum that does not", "A+B", 7, "2", "4", false},
                      {"a placeholder used twice is replaced twice", "A*A+B", 13, "3", "4", true},
                      {"a unit conversion", "A[m->cm]+B", 205, "2", "5", true},
                      {"a unit conversion with the wrong unit in mind", "A[m->cm]+B", 205, "20", "5", false},
                      {"an exact comparison: 0.1+0.2 is not 0.3", "A/10+B/10", 0.3, "1", "2", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    V2Game game(OneEquation(row.equation, row.result));
    // The index picks among the audio sources on the stage object: 2 holds the right-answer sound,
    // 3 the wrong-answer one.
    game.SetClip("Stage/Stage1", 2, "correct", 0.5);
    game.SetClip("Stage/Stage1", 3, "wrong", 0.5);
    game.Type(A, row.a);
    game.Type(B, row.b);
    game.Answer();
    const char* look = row.right ? "CorrectImage" : "WrongImage";
    EXPECT_EQ(game.Look(A), look);
    EXPECT_EQ(game.Look(B), look);
    // A failed equation adds one wrong answer for the press, not one per space.
    EXPECT_EQ(game.Manager().falseAnswerCount, row.right ? 0 : 1);
    EXPECT_EQ(game.Space(A).alreadyCorrect, row.right);
    EXPECT_EQ(game.At("Stage/Stage1/Exercises/Exercise1").GetComponent<calculatorV2::CalculatorV2Exercise>()->isCompleted, row.right);
    EXPECT_EQ(game.Typed(B), row.b);  // kept either way, to be corrected
    // The streamed message is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
  }
}

// Separates a player's mistake from an author's: a missing number counts as wrong, while an
// equation that can't be evaluated logs one error, plays no clip and leaves the count at 0.
TEST(CalculatorV2, AnEmptySpaceIsAWrongAnswerAndABrokenEquationIsReportedWithNothingCounted) {
  struct Row {
    const char* name;
    const char* equation;
    const char* b;
    int wrong;
    int errors;
  };
  const Row rows[] = {{"an empty space", "A+B", "", 1, 0},
                      {"a malformed equation", "A+B+", "4", 0, 1},
                      {"a placeholder left unreplaced", "A+B+C", "4", 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    V2Game game(OneEquation(row.equation, 7));
    game.SetClip("Stage/Stage1", 3, "wrong", 0.5);
    game.Type(A, "3");
    // The row without text for B never opens B, so Answer is pressed in the calculator opened for
    // A.
    if (*row.b) game.Type(B, row.b);
    game.Answer();
    game.Seconds(0.5);
    EXPECT_EQ(game.Manager().falseAnswerCount, row.wrong);
    EXPECT_EQ(static_cast<int>(game.errors.size()), row.errors);
    if (row.errors) {
      // The message has to quote the equation, so an author can find the faulty exercise.
      EXPECT_NE(game.errors.front().find(row.equation), std::string::npos) << game.errors.front();
      EXPECT_TRUE(game.Clips().empty());
    }
    // D presses Delete: the 3 typed earlier goes and 1 takes its place, which shows the space
    // still accepts input.
    game.Type(A, "D1");  // the game goes on
    EXPECT_EQ(game.Typed(A), "1");
  }
}

// Here A and B carry their own answers, 12 and 5, so Answer in A's calculator judges A and leaves
// B's look untouched.
TEST(CalculatorV2, ASpaceJudgedAloneCountsEachWrongAnswerAndIsFinalOnceRight) {
  V2Game game(V2Scene({V2Stage(1, {V2Exercise("Exercise1", 100, {{"A", 2, "12"}, {"B", 2, "5"}}),
                                    V2Exercise("Exercise2", -150, {{"C", 2, "1"}})})}));
  game.SetClip("Stage/Stage1", 3, "wrong", 0.5);
  game.Type(A, "21");
  game.Answer();
  EXPECT_EQ(game.Look(A), "WrongImage");
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_EQ(game.Clips(), std::vector<std::string>{"wrong"});
  // The same unchanged text is judged again, and the repeat counts too.
  game.Answer();
  EXPECT_EQ(game.Manager().falseAnswerCount, 2);
  // Typing appends to what is there, so 21 needs two deletes before 12 fits.
  game.Type(A, "DD12");
  game.Answer();
  EXPECT_EQ(game.Look(A), "CorrectImage");
  EXPECT_TRUE(game.Space(A).alreadyCorrect);
  EXPECT_EQ(game.Look(B), "none");
  // Kept to compare identity: a tap that opened a new calculator would change the object.
  const engine::Ref<engine::SceneObject> calculator = game.Calculator();
  game.Tap(A);  // a right space takes no press
  EXPECT_EQ(game.Calculator().Get(), calculator.Get());
  EXPECT_FALSE(game.At("Stage/Stage1/Exercises/Exercise1").GetComponent<calculatorV2::CalculatorV2Exercise>()->isCompleted);
  EXPECT_EQ(game.Manager().StageNumber(), 1);
}

TEST(CalculatorV2, AFullSpacePlaysTheSpaceFullSoundAndKeepsItsText) {
  V2Game game(OneEquation("A+B", 7));
  // The key and full sounds sit on the calculator itself, so it has to be open before their clips
  // can be set.
  game.Tap(A);
  game.SetClip(game.CalculatorPath(), 0, "full", 0.3);
  game.SetClip(game.CalculatorPath(), 1, "key1", 0.1);
  game.SetClip(game.CalculatorPath(), 2, "key2", 0.1);
  // The space takes three characters, so Key4 is the one refused.
  for (const char* key : {"Key1", "Key2", "Key3", "Key4"}) game.Tap(game.CalculatorPath() + "/Container/Keypad/" + key);
  EXPECT_EQ(game.Typed(A), "123");
  const std::vector<std::string> clips = game.Clips();
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips.back(), "full");
  // Either key sound is accepted for each press, so the test doesn't depend on which one is
  // picked.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(clips[i] == "key1" || clips[i] == "key2") << clips[i];
}

TEST(CalculatorV2, PressingAnotherExercisesSpaceReplacesTheCalculatorAndResetsTheOldLook) {
  V2Game game(V2Scene({V2Stage(1, {V2Exercise("Exercise1", 100, {{"A", 2, "1"}, {"B", 2, "2"}}),
                                    V2Exercise("Exercise2", -150, {{"C", 2, "3"}})})}));
  const std::string C = V2Game::SpacePath(1, "Exercise2", "C");
  game.Type(A, "1");
  game.Answer();  // right: keeps its look
  game.Tap(B);
  EXPECT_EQ(game.Look(B), "ActiveImage");
  // The Ref turns false once its object is destroyed, which is how the replacement is seen below.
  const engine::Ref<engine::SceneObject> first = game.Calculator();
  EXPECT_EQ(first->Parent().Get(), &game.At(B));
  EXPECT_TRUE(game.At("Stage/Stage1/Exercises/Panel").ActiveSelf());
  game.Tap(C);
  EXPECT_FALSE(first);  // destroyed
  EXPECT_EQ(game.Calculator()->Parent().Get(), &game.At(C));
  EXPECT_EQ(game.Look(A), "CorrectImage");
  EXPECT_EQ(game.Look(B), "none");
  EXPECT_EQ(game.Look(C), "ActiveImage");
  EXPECT_EQ(game.At("Stage/Stage1/Exercises/Exercise2").SiblingIndex(), 2);  // drawn on top
  game.Close();
  EXPECT_EQ(game.Look(C), "none");
  EXPECT_FALSE(game.At("Stage/Stage1/Exercises/Panel").ActiveSelf());
  // 15 frames, enough for the closing fade. The calculator still exists afterwards, but is
  // transparent and lets presses through.
  game.Seconds(0.25);
  const engine::CanvasGroup& group = *game.Calculator()->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FALSE(group.blocksRaycasts);
  game.Tap(game.CalculatorPath() + "/Container/Keypad/Key5");  // a closed calculator takes no key
  EXPECT_EQ(game.Typed(C), "");
}

// Stage 1 needs both exercises: 5-4 meets A-B = 1, then C is answered wrongly once and corrected
// to 4. That single mistake marks stage 1 as not understood, while stage 2 stays clean.
TEST(CalculatorV2, AStageIsWonOnceWhenEveryExerciseIsCompleteAndTheAssessmentKeepsItsWrongAnswers) {
  V2Game game(V2Scene({V2Stage(1, {V2Exercise("Exercise1", 100, {{"A", 2, ""}, {"B", 2, ""}}, "A-B", 1),
                                    V2Exercise("Exercise2", -150, {{"C", 2, "4"}})}),
                       V2Stage(2, {V2Exercise("Exercise1", 100, {{"D", 3, "100"}})})}));
  game.SetClip("Stage/Stage1", 1, "winner", 1.0);
  const std::string C = V2Game::SpacePath(1, "Exercise2", "C");
  game.Type(A, "5");
  game.Type(B, "4");
  game.Answer();
  EXPECT_EQ(game.Manager().StageNumber(), 1);  // Exercise2 is still open
  game.Type(C, "5");
  game.Answer();
  game.Type(C, "D4");
  game.Answer();
  game.Answer();  // a double tap during the hide animation and the winner sound
  game.Seconds(0.5);
  EXPECT_EQ(game.Clips(), std::vector<std::string>{"winner"});
  // 1.1 seconds in all since the last press, just past the 1.0 second winner clip that holds back
  // the next stage.
  game.Seconds(0.6);
  EXPECT_EQ(game.Manager().StageNumber(), 2);
  ASSERT_TRUE(game.FindPath("Stage/Stage2"));
  EXPECT_FALSE(game.Calculator());  // went with its stage
  const std::string D = V2Game::SpacePath(2, "Exercise1", "D");
  game.Type(D, "100");
  game.Answer();
  game.Seconds(0.1);
  EXPECT_TRUE(game.world.HasEnded());
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
  // Compared as text, so key order and spacing matter as well as the values.
  EXPECT_EQ(game.Assessment(),
            R"({"templateType":"calculator_v2","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":false},{"stageNum":2,"isUnderstand":true}]})");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 1);
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
}

TEST(CalculatorV2, AFingerThatDoubleTapsAndTypesDuringThePopUpLeavesOneCalculator) {
  V2Game game(OneEquation("A+B", 7));
  engine::InputDriver finger(game.world, engine::InputDriver::Device::Touch);
  // Unlike game.Tap, this doesn't wait after the release, so the next press can follow without an
  // idle frame between. Callers add Wait(1) where the release must be processed first.
  const auto tap = [&](const std::string& path) {
    finger.Press(engine::InputPoint::OnObject(game.At(path).Path()));
    finger.Wait(1);
    finger.Release();
  };
  tap(A);
  finger.Wait(1);
  tap(A);  // a double tap: the second replaces the calculator
  finger.Wait(1);
  const std::string keypad = game.CalculatorPath() + "/Container/Keypad/";
  tap(keypad + "Key3");  // while the pop-up still animates, released in the next frame
  tap(keypad + "Key3");
  // The text goes 3, 33, 3, so a lost or doubled key press would show in the result.
  tap(keypad + "Delete");
  finger.Wait(1);
  EXPECT_EQ(game.Typed(A), "3");
  EXPECT_EQ(game.At(A).ChildCount(), 5);  // its four parts and one calculator (the first went at the end of its frame)
  tap(B);
  finger.Wait(1);
  tap(game.CalculatorPath() + "/Container/Keypad/Key4");
  tap(game.CalculatorPath() + "/Container/Keypad/Answer");
  finger.Wait(1);
  EXPECT_EQ(game.Look(A), "CorrectImage");
  EXPECT_EQ(game.Look(B), "CorrectImage");
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(CalculatorV2, TheCalculatorFollowsTheDragAndStaysOnTheScreen) {
  V2Game game(OneEquation("A+B", 7));
  game.Tap(A);
  game.Seconds(0.3);  // the pop-up animation is over and the animator off
  engine::RectTransform& rect = *game.Calculator()->GetComponent<engine::RectTransform>();
  // Positions are compared with this start, so the drag is measured as an offset: 100 right and 50
  // up, the same as the pointer's.
  const engine::Vec3 start = game.Calculator()->transform.Position();
  const engine::Ref<engine::SceneObject> opened = game.Calculator();
  game.Tap("Stage/Stage1/Exercises/Exercise1/A/Calculator");  // its body is no press on the space below
  EXPECT_EQ(game.Calculator().Get(), opened.Get());
  game.pointer.Press(engine::InputPoint::OnScreen({1500, 600}));
  game.pointer.Wait(1);
  game.pointer.Drag(engine::InputPoint::OnScreen({1600, 650}), 5);
  // Raycasts are off during the drag and come back on release; if they stayed off, the keys
  // couldn't be pressed afterwards.
  EXPECT_FALSE(game.Calculator()->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  const engine::Vec3 moved = game.Calculator()->transform.Position();
  EXPECT_NEAR(moved.x - start.x, 100, 0.5);
  EXPECT_NEAR(moved.y - start.y, 50, 0.5);
  game.pointer.Drag(engine::InputPoint::OnScreen({3000, -900}), 1);  // a one-frame fling off the screen
  // Corner 0 is the bottom left and corner 2 the top right, so these two cover the edges the fling
  // pushes against on a 1920 by 1080 screen.
  engine::Vec3 corners[4];
  rect.WorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 1920, 0.5);  // the right edge on the screen's
  EXPECT_NEAR(corners[0].y, 0, 0.5);     // the bottom on the screen's
  game.pointer.Release();
  game.pointer.Wait(1);
  EXPECT_TRUE(game.Calculator()->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  game.Type(A, "");
  game.Tap(game.CalculatorPath() + "/Container/Keypad/Key3");  // the keys moved with it
  EXPECT_EQ(game.Typed(A), "3");
}

}  // namespace
}  // namespace calculator_test
