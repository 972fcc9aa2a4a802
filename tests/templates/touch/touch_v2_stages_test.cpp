// How a touch v2 game moves through its stages: the countdown and its time-out, the reset
// button, one advance per won stage, missing parts and the end of the game.
#include <gtest/gtest.h>

#include "engine/core/preference_store.h"
#include "framework/timer.h"
#include "tests/templates/touch/touch_v2_game.h"

namespace touch_test {

namespace {

// Two correct items and a wrong one: tapping A and then B wins a stage under the default rule,
// which is how the tests below move on.
std::vector<json> TwoApples() { return {V2Item("A", true, 1), V2Item("B", true, 1), V2Item("W", false, 0, "banana")}; }

// The progression bar is part of each of these scenes, and the last test relies on it when it
// checks that the bar is removed at the end.
json Game(const json& flags, int stages, const std::vector<json>& hud, const json& container = json::object()) {
  std::vector<json> list;
  for (int number = 1; number <= stages; ++number) list.push_back(V2Stage(number, TwoApples(), container));
  return Scene("InteractiveTouchV2GameManager", flags, list, hud, {ProgressionBar()});
}

// Call this while the pop-up is shown. World::Find does not return it while it is hidden, and the
// result is used unchecked.
engine::Button& PopUpButton(TouchV2Game& game) {
  return *game.world.Find("PopUp")->FindChild("PopUpButton")->GetComponent<engine::Button>();
}

// Goes through two time-outs and then a win on one stage, to show that a time-out is counted once,
// that the pop-up button makes it count again, and that the wait after a win is not counted.
TEST(TouchV2Stages, ATimeOutCountsOneWrongAnswerUntilThePopUpStartsTheStageAgain) {
  std::vector<json> hud = TimerAndPopUp();
  hud.push_back(ResetButtonObject());
  TouchV2Game game(Game({{"useTimer", true}, {"useResetButton", true}}, 2, hud, {{"time", 2}}));
  EXPECT_FALSE(game.world.Find("PopUp")) << "hidden while the time runs";
  game.Tap("A");
  // The limit is 2 seconds, so the time-out lasts for about 8 more. Counting it in each frame
  // instead of once would push the number far above 1.
  game.Seconds(10);  // the pop-up stays up for many frames
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  ASSERT_TRUE(game.world.Find("PopUp"));
  EXPECT_FALSE(game.Pressable("B")) << "locked while timed out";
  EXPECT_FALSE(game.world.Find("ResetButton")->GetComponent<engine::Button>()->IsPressable());

  PopUpButton(game).Press();
  game.Frames(1);
  EXPECT_FALSE(game.world.Find("PopUp"));
  EXPECT_TRUE(game.Pressable("A")) << "the stage starts over";
  EXPECT_TRUE(game.Manager().touchedItem.empty());
  EXPECT_TRUE(game.world.Find("ResetButton")->GetComponent<engine::Button>()->IsPressable());
  auto& timer = *game.world.Find("Timer")->GetComponent<framework::timer::Timer>();
  EXPECT_TRUE(timer.timeIsRunning);
  // The tolerance leaves room for the frame that has already run since the button restarted the
  // countdown from 2.
  EXPECT_NEAR(timer.TimeRemaining(), 2, 0.05);
  game.Seconds(10);
  EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "the next time-out counts again";

  PopUpButton(game).Press();
  game.Frames(1);
  game.Tap("A");
  game.Tap("B");
  EXPECT_FALSE(timer.timeIsRunning) << "stopped by the win";
  // Short enough to fall within the wait for the next stage, so this looks at the count while the
  // won stage is still up.
  game.Seconds(0.3);
  EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "waiting for the next stage is no time-out";
  game.AfterSounds();
  EXPECT_EQ(game.StageName(), "Stage2");
  EXPECT_TRUE(timer.timeIsRunning);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// Three stages are needed here. With two, a second win of stage 1 would end the game, whereas now
// it would show up as StageNumber 3.
TEST(TouchV2Stages, TheResetButtonStartsTheStageOverButNeverReopensAWonStage) {
  TouchV2Game game(Game({{"useResetButton", true}, {"useCounterText", true}}, 3, {ResetButtonObject(), CounterText()}));
  engine::Button& reset = *game.world.Find("ResetButton")->GetComponent<engine::Button>();
  game.Tap("A");
  EXPECT_EQ(game.Counter(), "1");
  reset.Press();
  game.Frames(1);
  EXPECT_TRUE(game.Pressable("A"));
  EXPECT_TRUE(game.Manager().touchedItem.empty());
  EXPECT_EQ(game.Manager().TouchCount(), 0);
  EXPECT_EQ(game.Counter(), "0");

  game.Tap("A");
  game.Tap("B");
  ASSERT_TRUE(game.Manager().winStage);
  // While the correct sound plays: a reset, then taps on the re-enabled items, would win again.
  reset.Press();
  // Press is called directly, without Tap, so that the reset and both item presses arrive within a
  // single frame. If the reset reopened the stage, those two presses would complete the set of
  // correct items again.
  game.ButtonOf("A").Press();
  game.ButtonOf("B").Press();
  game.Frames(1);
  EXPECT_FALSE(game.Pressable("A")) << "the won stage stays locked";
  game.AfterSounds();
  EXPECT_EQ(game.StageName(), "Stage2") << "stage 2 is not skipped";
  EXPECT_EQ(game.Manager().StageNumber(), 2);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// Each row turns on one flag and leaves out a part it needs. The list of errors must hold exactly
// one entry after several seconds of frames, so a message repeated in each frame would fail.
TEST(TouchV2Stages, AMissingPartIsReportedOnceAndTheGameGoesOnWithoutIt) {
  struct Row {
    const char* name;
    json flags;
    std::vector<json> hud;
    const char* error;
  };
  const std::vector<Row> rows = {
      {"counter label", {{"useCounterText", true}}, {}, "GameManager useCounterText==true but no couterText GameObject found"},
      {"timer", {{"useTimer", true}}, {}, "GameManager useTimer==true but no Timer found"},
      {"pop-up", {{"useTimer", true}}, {TimerAndPopUp()[0]}, "useTimer required popUp!!"},
      {"reset button", {{"useResetButton", true}}, {}, "GameManager useResetButton==true but no ResetButton found"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TouchV2Game game(Game(row.flags, 2, row.hud, {{"time", 1}}));
    // Waits past the 1 second limit. Without a complete timer and pop-up no time-out may be
    // counted, and the stage must still accept taps.
    game.Seconds(3);
    game.Tap("A");
    game.Tap("B");
    game.AfterSounds();
    EXPECT_EQ(game.StageName(), "Stage2");
    EXPECT_EQ(game.errors, std::vector<std::string>{row.error});
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  }
}

// The game has to survive a broken stage: the fault is reported when the stage is set up, and the
// frames of the next second must not pile up further errors.
TEST(TouchV2Stages, AStageWithoutItsContainerFailsAtTheHookAndTheFramesGoOn) {
  json scene = Game(json::object(), 1, {});
  // Replaces the components of the Item object in the first stage. This takes away its container
  // and its checker sound but keeps the object and its items, so the lookup of the child succeeds
  // and the lookup of the script fails. The index 3 depends on the order in which Scene lists its
  // objects.
  scene["objects"][3]["children"][0]["children"][0]["components"] = json::array({Type("RectTransform")});
  TouchV2Game game(scene);
  game.Seconds(1);
  ASSERT_FALSE(game.errors.empty());
  EXPECT_EQ(game.errors[0], "missing script : InteractiveTouchV2ItemContainer");
  EXPECT_LE(game.errors.size(), 2u) << "no error every frame";
}

TEST(TouchV2Stages, TheLastStageRemovesTheOverlaysStoresTheAssessmentAndEndsTheGame) {
  std::vector<json> hud = TimerAndPopUp();
  hud.push_back(ResetButtonObject());
  hud.push_back(CounterText());
  // A limit of 60 seconds keeps time-outs out of this test, so the one wrong answer at the end can
  // come from nothing but the tap on W.
  TouchV2Game game(Game({{"useTimer", true}, {"useResetButton", true}, {"useCounterText", true}}, 2, hud, {{"time", 60}}));
  game.Tap("A");
  game.Tap("B");
  game.AfterSounds();
  // The wrong tap is made in stage 2, so that the stored results differ: stage 1 is understood and
  // stage 2 is not.
  game.Tap("W");
  game.Tap("A");
  game.Tap("B");
  game.AfterSounds();
  EXPECT_TRUE(game.world.IsQuitRequested());
  for (const char* gone : {"Timer", "PopUp", "ResetButton", "ProgressionBarCanvas"}) {
    EXPECT_FALSE(game.world.Find(gone)) << gone;
  }
  EXPECT_FALSE(game.world.Find("CounterText")->GetComponent<engine::Text>()) << "the label goes, its object stays";
  // The assessment is compared as text, so the names and order of its keys are part of what is
  // checked.
  EXPECT_EQ(game.Preference("gameAssestment"),
            R"({"templateType":"interactive_touch_v2","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":true},)"
            R"({"stageNum":2,"isUnderstand":false}]})");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 1);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace touch_test
