/*
 * Plays whole speech games through SpeechGame and checks what a player or the host would notice:
 * painted text, sounds, bar sizes, host calls and stage changes. A typical test presses the
 * button, sends a host message such as GetSpeechResult, and reads the effect at once; stage
 * changes need a few seconds of frames because the winner sound plays first. Tables hold the
 * variants, with a new game for each row so that no state carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/templates/speech/speech_game.h"

namespace speech_test {
namespace {

// Matches whole entries, not parts of them, so a log line has to be given in full.
bool Has(const std::vector<std::string>& list, const std::string& what) {
  return std::find(list.begin(), list.end(), what) != list.end();
}

long Count(const std::vector<std::string>& list, const std::string& what) {
  return std::count(list.begin(), list.end(), what);
}

// Painting and winning use different comparisons. Words are painted by exact case, while the
// sentence as a whole is matched without regard to case: "saya suka apel" turns Saya red and still
// moves on. A space follows each painted word, the last one included, so the expected strings end
// in a blank.
TEST(SpeechToTextGame, PaintsEachWordAndMovesOnOnlyForTheWholeSentenceInAnyCase) {
  struct Row {
    const char* name;
    const char* heard;
    const char* painted;
    bool movesOn;
  };
  const Row rows[] = {
      {"every word right", "Saya suka apel",
       "<color=green>Saya</color> <color=green>suka</color> <color=green>apel</color> ", true},
      {"lower case: the first word red, the sentence still matches", "saya suka apel",
       "<color=red>Saya</color> <color=green>suka</color> <color=green>apel</color> ", true},
      {"a word wrong", "Saya suka jeruk",
       "<color=green>Saya</color> <color=green>suka</color> <color=red>apel</color> ", false},
      {"fewer words: the missing ones red", "Saya",
       "<color=green>Saya</color> <color=red>suka</color> <color=red>apel</color> ", false},
      {"extra words: only the sentence painted, no match", "Saya suka apel merah",
       "<color=green>Saya</color> <color=green>suka</color> <color=green>apel</color> ", false},
      {"nothing heard", "", "<color=red>Saya</color> <color=red>suka</color> <color=red>apel</color> ", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The second sentence gives a won stage somewhere to go, which makes the move visible as
    // Stage2.
    SpeechGame game(Scene({"Saya suka apel", "Dua"}));
    EXPECT_EQ(game.Shown(), "Saya suka apel");
    game.Press();
    game.Host("GetSpeechResult", row.heard);
    EXPECT_EQ(game.Shown(), row.painted);
    EXPECT_TRUE(Has(game.lines, std::string(row.heard) + " is from android"));
    EXPECT_EQ(Count(game.Clips(), "sounds/wrong.wav"), row.movesOn ? 0 : 1);
    // Three seconds outlast the winner sound, so a win has moved on by now, and a wrong answer has
    // had the same time to move on by mistake.
    game.Seconds(3);
    EXPECT_EQ(game.Manager().ActiveStage()->name, row.movesOn ? "Stage2" : "Stage1");
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);  // wrong results are not counted
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
  }
}

TEST(SpeechToTextGame, ListensThenTheLoudnessMovesTheFirstThreeBarsAndAResultRestsThem) {
  SpeechGame game(Scene({"Saya suka apel"}));
  const engine::Vec2 rest{20, 40};
  EXPECT_FALSE(game.Listening());
  game.Press();
  game.Press();  // a double tap: the button no longer takes presses
  EXPECT_TRUE(game.Listening());
  // SetLanguage was sent at startup, before the first press. The single OnStartListening after two
  // presses shows that the second one was dropped.
  EXPECT_EQ(game.Methods(), (std::vector<std::string>{"SetLanguage", "OnStartListening"}));
  EXPECT_EQ(Count(game.Clips(), "sounds/pick.wav"), 1);

  game.Host("OnRMSChange", "2.5");
  // A loudness of 2.5 raises the resting height of 40 by 10, 15 and 10, that is by 4, 6 and 4
  // times the value. The width does not change, and the fourth bar has no gain, so it stays at
  // rest.
  const std::vector<engine::Vec2> loud = {{20, 50}, {20, 55}, {20, 50}, rest};
  EXPECT_EQ(game.BarSizes(), loud);
  game.Host("OnRMSChange", "loud");  // not a number: reported, the bars stay
  EXPECT_EQ(game.BarSizes(), loud);
  ASSERT_EQ(game.errors.size(), 1u);
  EXPECT_NE(game.errors.front().find("loud"), std::string::npos);

  // One word out of three does not win the stage, so this shows that any result, not just a
  // winning one, ends listening and resets the bars.
  game.Host("GetSpeechResult", "Saya");
  EXPECT_FALSE(game.Listening());
  EXPECT_TRUE(game.world.Find("AnswerButton")->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(game.BarSizes(), std::vector<engine::Vec2>(4, rest));
  EXPECT_EQ(Count(game.Clips(), "sounds/correct.wav"), 1);  // the result-received sound
}

TEST(SpeechToTextGame, AnErrorResultGoesBackToIdleWithTheWrongSound) {
  SpeechGame game(Scene({"Saya suka apel"}));
  game.Press();
  game.Host("OnSpeechError", "No match");
  EXPECT_FALSE(game.Listening());
  EXPECT_EQ(Count(game.Clips(), "sounds/wrong.wav"), 1);
  EXPECT_TRUE(Has(game.lines, "No match"));
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage1");
  // A second press must reach the host again, which proves that the error left the panel ready for
  // another try and not just looking idle.
  game.Press();
  EXPECT_EQ(Count(game.Methods(), "OnStartListening"), 2);
}

TEST(SpeechToTextGame, TellsTheHostThisGamesLanguageOnceBeforeListening) {
  struct Row {
    const char* name;
    const char* langCode;
    const char* stored;  // by an earlier game
    const char* sent;
  };
  // The stored value stands for what another game left in the preferences, and an empty one leaves
  // the preference unset. In no row is it what gets sent: the panel's own code wins, and without
  // one the default id-ID is used.
  const Row rows[] = {
      {"the panel's language", "en-GB", "", "en-GB"},
      {"not an earlier game's", "en-GB", "fr-FR", "en-GB"},
      {"the default when none is stored", "", "", "id-ID"},
      {"the default when the panel stores none", "", "fr-FR", "id-ID"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpeechGame game(Scene({"Satu"}, Panel(row.langCode)), true, row.stored);
    // Asserted, not just expected, because front() on an empty list is undefined. Exactly one call
    // before any press also shows that the language is sent at startup.
    ASSERT_EQ(game.activity->calls.size(), 1u);
    EXPECT_EQ(game.activity->calls.front(), std::make_pair(std::string("SetLanguage"), std::string(row.sent)));
    EXPECT_TRUE(Has(game.lines, std::string("Speech language is : ") + row.sent));
    game.Press();
    EXPECT_EQ(game.Methods(), (std::vector<std::string>{"SetLanguage", "OnStartListening"}));
  }
}

TEST(SpeechToTextGame, AWonStageAdvancesOnceWhateverComesDuringTheWinnerSound) {
  SpeechGame game(Scene({"Satu", "Dua", "Tiga"}));
  game.Press();
  // Lower case is deliberate: it wins but paints the word red, whereas the exact "Satu" sent below
  // would paint it green. Red text afterwards therefore proves that the second result was ignored.
  game.Host("GetSpeechResult", "satu");
  EXPECT_TRUE(game.Manager().IsStageChangePending());
  game.Press();  // pressable again, but the stage is changing
  game.Host("GetSpeechResult", "Satu");
  game.Host("OnRMSChange", "1");
  EXPECT_EQ(Count(game.Methods(), "OnStartListening"), 1);
  EXPECT_EQ(game.Shown(), "<color=red>Satu</color> ");  // the first result's colours stay
  game.Seconds(3);
  // Stage2 and not Stage3: two matching results arrived during the winner sound, but only one
  // advance took place.
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage2");
  EXPECT_EQ(game.Shown(), "Dua");
  EXPECT_FALSE(game.Manager().IsStageChangePending());
  game.Press();
  game.Host("GetSpeechResult", "Dua");
  game.Seconds(3);
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage3");
  // No press comes before this result, so a result counts even when the panel is not listening.
  game.Host("GetSpeechResult", "tiga");
  game.Seconds(3);
  // Winning the last stage ends the game; either a quit request or an ended world is accepted as
  // the sign.
  EXPECT_TRUE(game.world.IsQuitRequested() || game.world.HasEnded());
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(SpeechToTextGame, WithoutAHostToListenTheButtonIsPressableAgain) {
  struct Row {
    const char* name;
    bool withActivity;
    bool lacksMethod;
    const char* error;
  };
  const Row rows[] = {
      {"no activity", false, false, "Activity in SpeechToTextHandler is null"},
      {"an activity without the method", true, true, "no OnStartListening()V"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SpeechGame game(Scene({"Satu"}), row.withActivity);
    // Set after construction, once the startup language call has already gone through, so only the
    // listening request fails.
    game.activity->lacksOnStartListening = row.lacksMethod;
    // Drops what startup logged, such as complaints about the absent activity, so that the error
    // checked below comes from the press.
    game.errors.clear();
    game.Press();
    EXPECT_FALSE(game.Listening());
    EXPECT_TRUE(game.world.Find("AnswerButton")->GetComponent<engine::Button>()->interactable);
    ASSERT_FALSE(game.errors.empty());
    EXPECT_EQ(game.errors.back(), row.error);
  }
}

TEST(SpeechToTextGame, AMissingPartIsReportedOnceAndNothingCrashes) {
  json noButton = Scene({"Satu"});
  // A reference into the scene, so the erase changes noButton itself. Press() cannot be used in
  // this test, since it looks up the very button removed here.
  auto& panel = noButton["objects"][4];
  panel["children"].erase(0);  // no "AnswerButton"
  SpeechGame game(noButton);
  ASSERT_FALSE(game.errors.empty());
  EXPECT_TRUE(Has(game.errors, "Missing AnswerButton"));
  const std::size_t reported = game.errors.size();
  game.Host("GetSpeechResult", "Satu");
  // Thirty frames would give thirty reports if a missing part were complained about on each
  // update; the bound below leaves room for just one more.
  game.Frames(30);
  EXPECT_LE(game.errors.size(), reported + 1);  // the one refused result, not one per frame
}

}  // namespace
}  // namespace speech_test
