// How a bucket game moves through its stages: wins, the countdown, its time-out and the reset.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/preference_store.h"
#include "engine/ui/button.h"
#include "framework/pop_up.h"
#include "framework/timer.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace bucket_test {
namespace {

// Two items worth 1 and a bucket of 2 without quotas, so the second drop fills the bucket and
// places the last item. The stage can be won by either rule or by both in the same moment.
json OneBasketStage(int number, float time = 0, const char* winner = nullptr) {
  return Stage(number, {Item("Apple", "apple", 1, -4, 3), Item("Pear", "pear", 1, -2, 3)},
               {Basket("Basket", 2, -2.5, 2)}, time, winner);
}

framework::timer::Timer& TimerOf(BucketGame& game) { return *game.world.Find("Timer")->GetComponent<framework::timer::Timer>(); }

TEST(BucketStages, AStageWonByBothRulesAdvancesOnce) {
  const json flags = {{"CountBySpace", true}, {"CountByItem", true}};
  // Three stages are needed: if both rules advanced the game, it would stand at Stage3, which the
  // check for Stage2 catches. With two stages a double advance would run off the end instead.
  BucketGame game(Scene(flags, {OneBasketStage(1), OneBasketStage(2), OneBasketStage(3)}));
  game.Drop("Item/Apple", "Space/Basket");
  game.Drop("Item/Pear", "Space/Basket");  // fills the bucket and places the last item at once
  game.Seconds(0.5);
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage2") << "stage 2 is not skipped";
  EXPECT_EQ(game.Manager().StageNumber(), 2);
  EXPECT_FALSE(game.world.IsQuitRequested());

  game.Drop("Item/Apple", "Space/Basket");
  game.Drop("Item/Pear", "Space/Basket");
  game.Seconds(0.5);
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage3");
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(BucketStages, ATimeOutCountsOneWrongAnswerAndTheResetStartsTheStageAgain) {
  const json flags = {{"CountBySpace", true}, {"UseTimer", true}, {"UseGlobalCounter", true}};
  // The bucket holds 3, but its quotas admit one apple and one pear, 2 in total. The space rule
  // cannot be met, so the countdown of 2 seconds is the one way this stage can end.
  BucketGame game(Scene(flags,
                        {Stage(1, {Item("Apple", "apple", 1, -4, 3), Item("Pear", "pear", 1, -2, 3)},
                               {Basket("Basket", 2, -2.5, 3, {{"apple", 1}, {"pear", 1}})}, 2)},
                        {Hud()}));
  const auto start = game.At("Item/Apple").transform.Position();
  game.Drop("Item/Apple", "Space/Basket");
  ASSERT_TRUE(game.ItemAt("Item/Apple").HasDone);
  // Checked before the time-out, so that the 0 expected after the reset proves something was
  // cleared.
  ASSERT_EQ(game.BasketAt("Space/Basket").allowedItems[0].counter, 1);

  // The countdown takes 2 of these 10 seconds. A time-out counted at every frame would show up as
  // hundreds of wrong answers in the rest.
  game.Seconds(10);  // the time runs out and the pop-up stays up for many frames
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_TRUE(game.world.Find("PopUp"));
  EXPECT_FALSE(game.world.Find("GlobalCounter")) << "hidden while timed out";
  EXPECT_FALSE(game.ItemAt("Item/Pear").GetComponent<engine::PolygonCollider2D>()->IsEnabled()) << "locked";

  // Calls the button directly instead of moving the pointer to it; the frame after it lets the
  // reset take effect before anything is read.
  game.world.Find("PopUp")->FindChild("PopUpButton")->GetComponent<engine::Button>()->Press();
  game.pointer.Wait(1);
  const auto& apple = game.ItemAt("Item/Apple");
  EXPECT_FALSE(apple.HasDone);
  EXPECT_EQ(game.At("Item/Apple").transform.Position(), start);
  EXPECT_TRUE(game.At("Item/Apple").GetComponent<engine::SpriteRenderer>()->IsEnabled());
  EXPECT_TRUE(apple.GetComponent<engine::PolygonCollider2D>()->IsEnabled()) << "pressable again";
  // The apple was in the bucket when time ran out, so the fill, the displayed count and the quota
  // record all have to go back, or the stage would restart with less room than it had.
  const auto& basket = game.BasketAt("Space/Basket");
  EXPECT_EQ(basket.counterHolder, 0);
  EXPECT_EQ(basket.Counter(), 0);
  EXPECT_EQ(basket.allowedItems[0].counter, 0) << "quotas cleared";
  EXPECT_FALSE(game.world.Find("PopUp"));
  EXPECT_TRUE(game.world.Find("GlobalCounter"));
  EXPECT_TRUE(TimerOf(game).timeIsRunning);
  // One frame has passed since the press, so about 1.98 is left; the tolerance of 0.05 is three
  // frames.
  EXPECT_NEAR(TimerOf(game).TimeRemaining(), 2, 0.05);

  game.Seconds(10);
  EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "the next time-out counts again";
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(BucketStages, TheNextCountdownStartsAfterTheWinnerSound) {
  const json flags = {{"CountBySpace", true}, {"UseTimer", true}};
  // The two stages have different times, 30 and 20, so the remaining time tells whose countdown is
  // running.
  BucketGame game(Scene(flags, {OneBasketStage(1, 30, "winner"), OneBasketStage(2, 20)}, {Hud()}));
  game.Drop("Item/Apple", "Space/Basket");
  game.Drop("Item/Pear", "Space/Basket");
  const double won = game.world.GetTime().time;
  EXPECT_FALSE(TimerOf(game).timeIsRunning) << "stopped at the win";
  // AudioSource 1 is the winner's, following the order in which Stage() lists the sounds.
  const double length = game.world.Find("Stage1")->GetComponentAt<engine::AudioSource>(1).ClipLength();
  // Keeps the wait below positive, since 0.2 s is taken off the length.
  ASSERT_GT(length, 0.5);
  // Stops 0.2 s before the clip ends, with the time since the win already subtracted. For a clip
  // of 1 s that is 0.8 s, and the 0.4 s waited further down then passes the end by 0.2 s.
  game.Seconds(length - 0.2 - (game.world.GetTime().time - won));
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage1");
  EXPECT_FALSE(TimerOf(game).timeIsRunning);
  EXPECT_EQ(game.Manager().falseAnswerCount, 0) << "waiting for the advance is no time-out";
  game.Seconds(0.4);
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage2");
  EXPECT_TRUE(TimerOf(game).timeIsRunning);
  // The new countdown has run for about 0.2 s by now, so some 19.8 is left, inside the tolerance.
  EXPECT_NEAR(TimerOf(game).TimeRemaining(), 20, 0.25);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// Removes the child named `name` from `object`'s children.
void RemoveChild(json& object, const std::string& name) {
  // A reference, so the erase changes the caller's scene. The loop returns right after erasing
  // because the iterator is no longer valid, and a name that is not found fails the test instead
  // of leaving the scene intact unnoticed.
  auto& children = object["children"];
  for (auto it = children.begin(); it != children.end(); ++it) {
    if ((*it)["name"] == name) {
      children.erase(it);
      return;
    }
  }
  FAIL() << "no child " << name;
}

// A failed ASSERT leaves this helper but not the test that called it, so the caller carries on
// with the failure recorded.
void PressPopUpButton(BucketGame& game) {
  const engine::Ref<engine::SceneObject> popUp = game.world.Find("PopUp");
  ASSERT_TRUE(popUp) << "the pop-up is shown";
  popUp->FindChild("PopUpButton")->GetComponent<engine::Button>()->Press();
  game.pointer.Wait(1);
}

// A content fault that would fail at every frame is reported once, and the game goes on without
// the failing part.
TEST(BucketStages, AContentFaultIsReportedOnceAndTheGameGoesOnWithoutIt) {
  struct Row {
    const char* name;
    // Edits the JSON before the game is built from it, so the fault is there from the load onward.
    std::function<void(json& scene)> fault;
    // A null pointer means no error at all, an empty string means exactly one error with any text,
    // and other text must match the single error exactly.
    const char* error;  // the one error logged, or none
    bool timed;         // whether the stage still times out
  };
  const auto hud = [](json& scene) -> json& { return scene["objects"][3]; };
  // The indices follow the builders: HUD child 0 is the timer and its component 2 the sound,
  // object 2 child 1 is the second stage, and component 5 of a stage is its countdown handler.
  const Row rows[] = {
      {"no Timer", [&](json& scene) { RemoveChild(hud(scene), "Timer"); },
       "UseTimer == true , but no timer script component found", false},
      {"no PopUp", [&](json& scene) { RemoveChild(hud(scene), "PopUp"); },
       "PopUp not found!! Required if useTimer == true", false},
      {"no Background", [](json& scene) { RemoveChild(scene["objects"][1], "Background"); }, "", false},
      {"a stage named StageTwo", [](json& scene) { scene["objects"][2]["children"][1]["name"] = "StageTwo"; }, "", false},
      {"a Timer without its sound", [&](json& scene) { hud(scene)["children"][0]["components"].erase(2); }, "", true},
      {"no GlobalCounter", [&](json& scene) { RemoveChild(hud(scene), "GlobalCounter"); }, nullptr, true},
      {"a stage without its handler", [](json& scene) { scene["objects"][2]["children"][0]["components"].erase(5); }, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json scene = Scene({{"CountBySpace", true}, {"UseTimer", true}, {"UseGlobalCounter", true}},
                       {OneBasketStage(1, 1), OneBasketStage(2, 1)}, {Hud()});
    row.fault(scene);
    BucketGame game(scene);
    // With a countdown of 1 second this leaves 4 seconds of frames in which an error or wrong
    // answer repeated at every frame would pile up.
    game.Seconds(5);
    if (!row.error) {
      EXPECT_EQ(game.errors, std::vector<std::string>{});
    } else if (*row.error) {
      EXPECT_EQ(game.errors, std::vector<std::string>{row.error});
    } else {
      EXPECT_EQ(game.errors.size(), 1u) << game.errors.back();
    }
    EXPECT_EQ(game.Manager().falseAnswerCount, row.timed ? 1 : 0) << "one time-out, or none untimed";
    if (!game.Manager().ActiveStage()) continue;  // a stage list that cannot be read shows no stage
    // The count so far becomes the baseline, so the end of the row can tell new errors from those
    // of the start.
    std::size_t errors = game.errors.size();
    // A time-out locks the items, so the stage has to be reset before anything can be dropped.
    if (row.timed) PressPopUpButton(game);
    game.Drop("Item/Apple", "Space/Basket");
    EXPECT_EQ(game.Manager().Counter, 1) << "the global counter counts, shown or not";
    if (row.timed) {
      game.Seconds(5);
      EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "the next time-out counts again";
      errors += row.error ? 1 : 0;  // a part that fails at each time-out, not at each frame
      PressPopUpButton(game);
      // The reset put the apple back, so it is dropped a second time; without it the pear alone
      // would leave the bucket at 1 of 2.
      game.Drop("Item/Apple", "Space/Basket");
    }
    game.Drop("Item/Pear", "Space/Basket");
    game.Seconds(0.5);
    EXPECT_EQ(game.Manager().StageNumber(), 2) << "the stage is won";
    EXPECT_EQ(game.errors.size(), errors);
  }
}

TEST(BucketStages, TheLastStageWritesTheAssessmentAndEndsTheGame) {
  const json flags = {{"CountByItem", true}, {"UseGlobalCounter", true}, {"UseTimer", true}};
  // With one stage, winning it ends the game. The 60 seconds are far more than the drops take, so
  // no time-out can add a wrong answer to the assessment.
  BucketGame game(Scene(flags, {OneBasketStage(1, 60)}, {Hud(), {{"name", "ProgressionBarCanvas"}}}));
  // Compared while the bar still exists, since the last stage removes it.
  const auto& progression = game.world.State<framework::GameManager::GameManagerState>().ProgressionBar;
  EXPECT_EQ(progression.Get(), game.world.Find("ProgressionBarCanvas").Get()) << "the bar the stages move";
  game.Drop("Item/Apple", "Space/Basket");
  EXPECT_EQ(game.Shown("GlobalCounter"), "1");
  game.Drop("Item/Pear", "Space/Basket");
  game.Seconds(0.5);
  EXPECT_TRUE(game.world.IsQuitRequested());
  for (const char* gone : {"Timer", "PopUp", "GlobalCounter", "ProgressionBarCanvas"}) {
    EXPECT_FALSE(game.world.Find(gone)) << gone << " goes with the last stage of a timed game";
  }
  // Compared as text, so the order of the keys and the absence of spaces count too. No wrong
  // answer was given, hence isUnderstand is true.
  EXPECT_EQ(game.world.Preferences().GetString("gameAssestment"),
            R"({"templateType":"dragdrop_bucket","stageCount":1,"gameResults":[{"stageNum":1,"isUnderstand":true}]})");
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), R"({"score":30})");
}

}  // namespace
}  // namespace bucket_test
