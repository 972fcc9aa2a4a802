/*
 * Plays small roulette games frame by frame and checks what a player would see, hear and have
 * counted. The nested lists are stages of wheels, a wheel being its name, its values, the correct
 * values and, where wanted, a flag for the hint hand. A test turns wheels, presses answer and lets
 * time pass, then reads the manager, the scene objects or the named timers. Sounds, hints and
 * stage changes advance with the frames run in between, so the waits are part of what is checked.
 */
#include "tests/templates/roulette/roulette_v3_game.h"

#include "engine/core/preference_store.h"
#include "engine/render/vibration.h"
#include "engine/timers/named_timers.h"

namespace roulette_test {
namespace {

// Two correct values on one wheel take two presses: totalCorrectItems goes 2, 1, 0, and the wheel
// can still be scrolled at 1 but not at 0.
TEST(RouletteV3, SeveralCorrectItemsAreFoundOnePerPressAndAFoundItemCountsNoMore) {
  RouletteV3Game game({{{"Wheel", {"1", "2", "3", "4"}, {"2", "4"}}}, {{"Wheel", {"5", "6"}, {"6"}}}});
  roulette::RouletteV3GameManager& manager = game.Manager();
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "roulette_v3");
  EXPECT_EQ(manager.totalCorrectItems, 2);

  game.Answer();  // nothing in the window yet: nothing judged
  EXPECT_EQ(manager.falseAnswerCount, 0);

  game.Turn("Wheel", "2");
  game.Answer();
  RouletteV3Item& two = *game.Item("Wheel", "2").GetComponent<RouletteV3Item>();
  EXPECT_TRUE(two.alreadyCorrect);
  EXPECT_TRUE(game.Item("Wheel", "2").FindChild("CorrectImage")->ActiveSelf());
  EXPECT_FALSE(game.Item("Wheel", "2").FindChild("HighlightImage")->ActiveSelf());
  EXPECT_TRUE(game.CorrectSounds());
  EXPECT_EQ(engine::Vibration::Count(game.world), 1);
  EXPECT_EQ(game.Item("Wheel", "2").FindChild("Particles")->GetComponent<engine::ParticleSystem>()->EmittedCount(), 20);
  EXPECT_EQ(manager.totalCorrectItems, 1);
  EXPECT_TRUE(game.Wheel("Wheel").GetComponent<engine::ScrollView>()->IsEnabled());

  struct Row {
    const char* name;
    const char* value;
    int countAfter;
  };
  const Row presses[] = {
      {"the found item again: wrong sound, no count", "2", 0},
      {"a wrong item counts", "3", 1},
      {"the same wrong item counts again", "3", 2},
  };
  for (const Row& row : presses) {
    SCOPED_TRACE(row.name);
    game.Seconds(1);  // the earlier sounds are over
    game.Turn("Wheel", row.value);
    game.Answer();
    EXPECT_TRUE(game.WrongSounds());
    EXPECT_EQ(manager.falseAnswerCount, row.countAfter);
  }

  game.Seconds(1);
  game.Turn("Wheel", "4");
  game.Answer();
  EXPECT_FALSE(game.WrongSounds());
  EXPECT_EQ(manager.totalCorrectItems, 0);
  EXPECT_FALSE(game.Wheel("Wheel").GetComponent<engine::ScrollView>()->IsEnabled());
  EXPECT_TRUE(manager.IsStageWon());

  game.Seconds(0.6);  // the winner sound, then stage 2
  EXPECT_EQ(game.Stage().name, "Stage2");
  EXPECT_EQ(manager.totalCorrectItems, 1);
  game.Turn("Wheel", "6");
  game.Answer();
  game.Seconds(1);
  EXPECT_TRUE(game.world.IsQuitRequested());
  // The two presses on "3" are stored; the press on the already found "2" added nothing.
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 2);
  // The streamed message is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

// There are three stages so that a stage change made twice would show: the game would stand at
// Stage3 instead of Stage2.
TEST(RouletteV3, PressesDuringTheWinnerSoundChangeTheStageOnce) {
  RouletteV3Game game({{{"A", {"1", "2"}, {"1"}}, {"B", {"3", "4"}, {"4"}}},
                       {{"A", {"5", "6"}, {"5"}}},
                       {{"A", {"7", "8"}, {"8"}}}});
  roulette::RouletteV3GameManager& manager = game.Manager();
  game.Turn("A", "1");
  game.Turn("B", "4");
  game.Answer();  // both wheels right on one press
  EXPECT_TRUE(manager.IsStageWon());
  game.Steps(1);
  game.Answer();  // a second press and a wheel press while the winner sound plays
  game.Answer();
  game.PressWheel("A");
  EXPECT_FALSE(game.WrongSounds());
  EXPECT_EQ(manager.falseAnswerCount, 0);
  EXPECT_FALSE(game.Wheel("A").GetComponent<engine::ScrollView>()->IsEnabled());
  game.Seconds(1);
  EXPECT_EQ(game.Stage().name, "Stage2");
  EXPECT_FALSE(manager.IsStageWon());
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

TEST(RouletteV3, TheHintShowsAtItsPeriodIsSilencedByAPressAndResumesAfterTheQuiet) {
  RouletteV3Game game({{{"Wheel", {"1", "2"}, {"2"}, true}, {"Other", {"3", "4"}, {"4"}}}});
  const engine::Ref<engine::SceneObject> hand = game.Wheel("Wheel").FindChild("SlideInstruction");
  // Runs time on before it reads the hand, so the arguments add up: 3.0, 0.2 and 6.8 look at 3.0,
  // 3.2 and 10.0 s after the first frame.
  const auto shownAt = [&](double seconds) {
    game.Seconds(seconds);
    return hand->ActiveSelf();
  };
  game.Steps(1);
  EXPECT_TRUE(hand->ActiveSelf());  // at once when the stage is shown
  EXPECT_TRUE(shownAt(3.0));
  EXPECT_FALSE(shownAt(0.2));  // 3.1 s for a horizontal hint
  EXPECT_TRUE(shownAt(6.8));   // 10 s after the first showing
  game.PressWheel("Wheel");
  EXPECT_FALSE(shownAt(1.0 / 60));  // silenced in the frame after the press
  EXPECT_FALSE(shownAt(19.9));
  EXPECT_TRUE(shownAt(0.2));  // 20 s after the press
  EXPECT_FALSE(shownAt(3.2));
  EXPECT_TRUE(shownAt(6.8));  // and every 10 s again

  game.Turn("Wheel", "2");
  game.Answer();  // the wheel's last item found: its hints end for good, the stage goes on
  // 40 s spans both the 20 s quiet and several 10 s periods, so a hint still scheduled would have
  // had time to start. "Other" still lacks its "4", which keeps the stage open.
  EXPECT_FALSE(shownAt(40));
  EXPECT_FALSE(game.Manager().IsStageWon());
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

TEST(RouletteV3, AWheelWithoutAHandHasNoHintToResume) {
  RouletteV3Game game({{{"Wheel", {"1", "2"}, {"2"}}}});
  game.Steps(1);
  game.PressWheel("Wheel");
  game.Seconds(45);  // past the quiet and several periods
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

TEST(RouletteV3, ContentFaultsAreReportedAndTheRestOfTheGameRuns) {
  RouletteV3Game game({{{"Typo", {"1", "2"}, {"9"}}, {"Good", {"3", "4"}, {"3"}}}});
  // The correct value "9" is not among the wheel's values, and building the game logs that once.
  // The assertion stops the test before element 0 is read from an empty list.
  ASSERT_EQ(game.exceptions.size(), 1u);
  EXPECT_NE(game.exceptions[0].find("'9'"), std::string::npos);
  game.Turn("Good", "3");
  game.Answer();
  EXPECT_TRUE(game.CorrectSounds());
}

TEST(RouletteV3, AWheelsNamedRunsEndWithIt) {
  RouletteV3Game game({{{"Wheel", {"1", "2"}, {"2"}, true}}});
  engine::NamedTimers& timers = game.world.State<engine::NamedTimers>();
  game.Steps(1);
  game.PressWheel("Wheel");
  game.Steps(1);
  EXPECT_EQ(timers.Pending("StartPeriodicAnimation_Wheel"), 1u);
  game.world.Destroy(game.Wheel("Wheel"));
  // The pending run was due 20 s after the press, so 30 s takes the game past the moment it would
  // have touched the destroyed wheel.
  game.Seconds(30);
  EXPECT_EQ(timers.Pending("PlaySliderAnimation_Wheel") + timers.Pending("StopSliderAnimation_Wheel") +
                timers.Pending("StartPeriodicAnimation_Wheel"),
            0u);
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

}  // namespace
}  // namespace roulette_test
