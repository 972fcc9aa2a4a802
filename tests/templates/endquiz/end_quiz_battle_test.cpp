/*
 * Plays end-quiz battles on the scene's own questions and checks what they leave behind: the
 * enemy's bar, the hearts, the pop-ups, the stored results and the intro dialogue. A fixture
 * builds the battle without the host's handler; the battle tests then tap through the intro and
 * answer by choosing a box and pressing the answer button. Game time moves only when a helper runs
 * frames, so a test waits for the question state before it reads what an answer did. Answer 0 is
 * right and answers 1 and 2 are wrong, which lets a test script a win or a loss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/color.h"
#include "engine/core/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "templates/endquiz/end_quiz_player_dialog_box.h"
#include "tests/templates/endquiz/endquiz_game.h"

namespace endquiz_test {
namespace {

using endQuizBattle::BattleState;

BattleOptions Questions(int count) {
  BattleOptions options;
  options.questions = count;
  return options;
}

// The battle on its own questions (no host handler): "right" is always the first answer.
struct OwnBattle : EndQuizGame {
  // The lambda changes its copy of the options before the base class is built from it, because the
  // base constructor already loads the scene and runs the first frame.
  explicit OwnBattle(BattleOptions options = {}) : EndQuizGame([&] {
    options.withHandler = false;
    return options;
  }()) {}

  // EnemyDialog has a DialogBox too, so the lookup goes down through PlayerDialog instead of
  // searching for that name alone.
  engine::SceneObject& Box(int i) {
    return *world.Find("QuestionUI")->FindChild("PlayerDialog")->FindChild("DialogBox")->FindChild("Box" + std::to_string(i));
  }
  // A box counts as highlighted only when its ActiveImage is both active and enabled; either one
  // switched off is enough to hide it.
  bool Highlighted(int i) {
    const auto highlight = Box(i).FindChild("ActiveImage");
    return highlight->ActiveSelf() && highlight->GetComponent<engine::Image>()->IsEnabled();
  }
  void Choose(int box) { Box(box).GetComponent<endQuizBattle::EndQuizPlayerSingleDialogBox>()->AnswerOnClick(); }
  // A failed ASSERT in here leaves only this helper, and the calling test runs on. The 0.2 seconds
  // (12 frames) let the battle take the answer, so that a later wait for isQuestionState stops at
  // the next question and not at this one.
  void AnswerOwn(int box) {
    ASSERT_TRUE(Until([this] { return Quiz().isQuestionState; }));
    Choose(box);
    AnswerButton().Press();
    Seconds(0.2);
  }
  // Both HUDs have a child named Health, so the hearts are reached from PlayerHUD and the bar from
  // EnemyHUD.
  engine::SceneObject& Heart(int i) { return *world.Find("PlayerHUD")->FindChild("Health")->FindChild("Heart" + std::to_string(i)); }
  endQuizBattle::EndQuizUnit& Enemy() { return *Battle().enemyUnit; }
  endQuizBattle::EndQuizUnit& Player() { return *Battle().playerUnit; }
  engine::Slider& Bar() { return *world.Find("EnemyHUD")->FindChild("Health")->GetComponent<engine::Slider>(); }
  engine::Color BarColor() {
    return world.Find("EnemyHUD")->FindChild("Health")->FindChild("HealthBar")->GetComponent<engine::Image>()->color;
  }
};

TEST(EndQuizBattle, FirstQuestionWaitsForTheIntroThenRightAnswersStunTheEnemyAndAllAnsweredWins) {
  OwnBattle game;
  EXPECT_EQ(game.Enemy().maxHealth, 3) << "five questions less two";
  EXPECT_EQ(game.Bar().value, 3);
  game.Seconds(1);
  EXPECT_FALSE(game.Quiz().isQuestionState) << "the intro dialogue comes first";
  game.FinishIntro();
  ASSERT_TRUE(game.Until([&] { return game.Quiz().isQuestionState; }));
  EXPECT_EQ(game.world.Find("QuizNumber")->GetComponent<engine::Text>()->text, "1/5");
  EXPECT_FALSE(game.world.Find("IntroDialog")) << "the dialogue is put away";

  // The bar's colour is chosen from its value before each hit drains it; the hit that stuns
  // does not move it.
  const engine::Color white{1, 1, 1, 1}, yellow = *engine::ParseHexColor("#EBC339");
  const std::vector<engine::Color> colours = {white, yellow, yellow};
  // From a full bar of 3: the first hit reads 3, stays white and drains to 2; the second reads 2,
  // turns yellow and drains to 1; the third stuns and leaves both as they are.
  const std::vector<float> values = {2, 1, 1};
  for (int hit = 0; hit < 3; ++hit) {
    game.AnswerOwn(0);
    ASSERT_TRUE(game.Until([&] { return game.Quiz().isQuestionState; }));
    EXPECT_EQ(game.Battle().state, hit < 2 ? BattleState::PLAYERATTACK : BattleState::ENEMY_ON_STATUS);
    EXPECT_EQ(game.BarColor(), colours[static_cast<std::size_t>(hit)]) << "hit " << hit;
    EXPECT_NEAR(game.Bar().value, values[static_cast<std::size_t>(hit)], 0.05) << "hit " << hit;
  }
  EXPECT_TRUE(game.Enemy().getStatus);
  EXPECT_EQ(game.Enemy().currentHealth, 1) << "stunned with one left";
  EXPECT_TRUE(game.world.Find("StatusText"));

  // Stunned: a wrong answer shows only the wrong pop-up and costs no heart.
  game.AnswerOwn(1);
  EXPECT_TRUE(game.world.Find("FalsePopUp"));
  ASSERT_TRUE(game.Until([&] { return game.Quiz().isQuestionState; }));
  EXPECT_EQ(game.Player().currentHealth, 3);
  EXPECT_FALSE(game.Heart(2).FindChild("HeartDamaged")->ActiveSelf());

  // The fifth and last answer. The enemy still has one health from the stun, and this right answer
  // takes the bar from 1 to 0.
  game.AnswerOwn(0);
  ASSERT_TRUE(game.Until([&] { return game.world.HasEnded(); }));
  EXPECT_TRUE(game.Battle().winGame);
  EXPECT_TRUE(game.Battle().gameIsDone);
  EXPECT_EQ(game.Bar().value, 0) << "the last answer drains the bar by one unit";
  EXPECT_EQ(game.world.Preferences().GetString("score_key"), "{\"score\":30}");
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "endQuizBattle");
  EXPECT_EQ(game.world.Preferences().GetInt("falseCount_key"), 0) << "wrong answers are not counted";
  // The outcomes stand in the order asked: only the fourth answer, given while the enemy was
  // stunned, was wrong.
  const std::vector<bool> outcomes = [&] {
    std::vector<bool> list;
    for (const auto& question : game.Quiz().questionSet) list.push_back(question.correctResponse);
    return list;
  }();
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true, false, true}));
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(EndQuizBattle, TheThirdWrongAnswerLosesHeartsBreakingFromTheLastAndTheChoiceDoesNotCarryOver) {
  OwnBattle game;
  game.FinishIntro();
  // Hearts count from 0, so the first of three to break is Heart2, and Heart1 must still be whole.
  game.AnswerOwn(1);
  ASSERT_TRUE(game.Until([&] { return game.Quiz().isQuestionState; }));
  EXPECT_TRUE(game.Heart(2).FindChild("HeartDamaged")->ActiveSelf());
  EXPECT_FALSE(game.Heart(2).GetComponent<engine::Image>()->IsEnabled());
  EXPECT_FALSE(game.Heart(1).FindChild("HeartDamaged")->ActiveSelf());

  // The box chosen for the last question is no choice for this one: the button only comes back.
  EXPECT_FALSE(game.Highlighted(1));
  game.AnswerButton().Press();
  EXPECT_FALSE(game.AnswerButton().interactable);
  game.Seconds(0.2);
  EXPECT_TRUE(game.AnswerButton().interactable);
  EXPECT_TRUE(game.Quiz().isQuestionState) << "nothing was answered";
  // One question has been answered so far, and the press without a choice must not move the count
  // on.
  EXPECT_EQ(game.Battle().currentQuestionNumber, 1);

  // Boxes 1 and 2 both hold wrong answers, so these two turns break the remaining two hearts.
  game.AnswerOwn(2);
  game.AnswerOwn(1);
  ASSERT_TRUE(game.Until([&] { return game.world.HasEnded(); }));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(game.Heart(i).FindChild("HeartDamaged")->ActiveSelf()) << i;
  EXPECT_FALSE(game.Battle().winGame);
  EXPECT_TRUE(game.Battle().gameIsDone);
  EXPECT_EQ(game.Battle().currentQuestionNumber, 3) << "the last two questions are never asked";
  EXPECT_TRUE(std::count(game.lines.begin(), game.lines.end(), "LOSE"));
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// The enemy's health is normally the question count less two, which comes to 0 for two questions
// and -1 for one. Such short battles must still reach their end and be won.
TEST(EndQuizBattle, FewerThanThreeQuestionsStillEndAndNoneIsAReportedError) {
  for (int questions : {1, 2}) {
    SCOPED_TRACE(questions);
    OwnBattle game(Questions(questions));
    game.FinishIntro();
    for (int q = 0; q < questions; ++q) game.AnswerOwn(0);
    ASSERT_TRUE(game.Until([&] { return game.world.HasEnded(); })) << "the bar drains no further than its bottom";
    EXPECT_TRUE(game.Battle().winGame);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
  }
  OwnBattle none(Questions(0));
  none.FinishIntro();
  none.Seconds(1);
  // This must stop the test on failure, as the next check reads the first exception.
  ASSERT_EQ(none.exceptions.size(), 1u);
  EXPECT_NE(none.exceptions.front().find("no questions"), std::string::npos) << none.exceptions.front();
  EXPECT_FALSE(none.world.IsQuitRequested());
}

TEST(EndQuizIntroDialogue, ATapShowsTheLineBeingTypedWholeAndTheNextMovesOn) {
  OwnBattle game;
  // Until looks before it runs a frame and stops at the first frame with a sentence, early enough
  // to catch the line with one letter typed.
  ASSERT_TRUE(game.Until([&] { return !game.Battle().dialogueManager->currentSentence.empty(); }));
  const auto& dialogue = *game.Battle().dialogueManager;
  engine::Text& line = *dialogue.dialogText;
  engine::Button& box = *game.world.Find("TextBox")->GetComponent<engine::Button>();
  EXPECT_EQ(dialogue.nameText->text, "Hero");
  EXPECT_TRUE(game.world.Find("HeroAvatar")->GetComponent<engine::Image>()->IsEnabled());
  EXPECT_FALSE(game.world.Find("DragonAvatar")->GetComponent<engine::Image>()->IsEnabled());
  EXPECT_EQ(line.text, "H") << "typed a letter at a time";
  box.Press();
  EXPECT_EQ(line.text, "Hi!");
  // Half a second is ample time for typing that was still running to overwrite the whole line.
  game.Seconds(0.5);
  EXPECT_EQ(line.text, "Hi!") << "the typing stopped";
  // No frame runs between this tap and the check, so the next line's first letter must appear
  // within the tap itself.
  box.Press();
  EXPECT_EQ(line.text, "R");
  box.Press();
  box.Press();  // "Ready?" whole, then the next speaker
  EXPECT_EQ(dialogue.nameText->text, "Dragon");
  EXPECT_TRUE(game.world.Find("DragonAvatar")->GetComponent<engine::Image>()->IsEnabled());
  // Here the line is left to type itself out. Being whole already, it needs only one tap to move
  // on, and as it is the last line that tap ends the dialogue.
  game.Seconds(1);
  EXPECT_EQ(line.text, "Grr");
  box.Press();
  EXPECT_TRUE(dialogue.intoDialogFinished);
}

}  // namespace
}  // namespace endquiz_test
