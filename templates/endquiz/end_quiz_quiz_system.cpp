/*
 * Runs the battle's question panel: it wires the panel's child objects, shuffles and shows the
 * questions, and turns a press of the answer button into a right or wrong response from the battle
 * system. InitializeQuizUI has to run before a question is shown or answered, because it fills the
 * references those steps use. DisplayQuestions marks the box that holds the right answer, and
 * CheckSelectedAnswer later reads that mark on the box the dialog controller holds as active. With
 * an "EndQuizHandler" object in the world, DisplayQuestions stops after the question number.
 */
#include "templates/endquiz/end_quiz_quiz_system.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/log_stream.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_player_dialog_box.h"
#include "templates/endquiz/scene_lookup.h"

namespace endQuizBattle {

engine::FieldList<EndQuiz_QuizSystem> EndQuiz_QuizSystem::ContentFields() {
  return {{"questionSet", &EndQuiz_QuizSystem::questionSet, "the battle's own questions (the host's replace them)"}};
}

const engine::MethodTable& EndQuiz_QuizSystem::Methods() const {
  // AnswerButtonOnClick passes CheckSelectedAnswer to CallLater as text, so that string and the
  // name bound here have to stay the same.
  static const engine::MethodTable table(
      Component::Methods(), {{"CheckSelectedAnswer", engine::MethodTable::Bind(&EndQuiz_QuizSystem::CheckSelectedAnswer)},
                             {"AnswerButtonOnClick", engine::MethodTable::Bind(&EndQuiz_QuizSystem::AnswerButtonOnClick)}});
  return table;
}

EndQuizBattleSystem& EndQuiz_QuizSystem::Battle() const {
  // The reference is held as the base GameManagerComponent, so it is cast on each use. An empty
  // result throws here, and callers can use the returned reference without a check.
  const engine::Ref<EndQuizBattleSystem> battle = engine::RefCast<EndQuizBattleSystem>(battleSystem);
  if (!battle) throw std::runtime_error("endquiz: " + Object().Path() + " finds no EndQuizBattleSystem on \"GameManager\"");
  return *battle;
}

void EndQuiz_QuizSystem::InitializeQuizUI() {
  // The battle is two levels above the panel, and "GameManager" is looked up as a child of that
  // grandparent.
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  const engine::Ref<engine::SceneObject> grandparent = parent ? parent->Parent() : nullptr;
  if (!grandparent) throw std::runtime_error("endquiz: " + Object().Path() + " is not under the battle");
  battleSystem = Child(*grandparent, "GameManager").GetComponent<EndQuizBattleSystem>();
  GetDialogBox();
  questionNumberText = Child(Child(Object(), "QuizStatus"), "QuizNumber").GetComponent<engine::Text>();
  // Shuffles what questionSet holds at this moment. A list assigned afterwards keeps its own order
  // until RandomizeQuestionSequence is called again.
  RandomizeQuestionSequence();
}

void EndQuiz_QuizSystem::GetDialogBox() {
  enemyDialogBox = Child(Child(Object(), "EnemyDialog"), "DialogBox");
  engine::SceneObject& playerDialog = Child(Object(), "PlayerDialog");
  // Has to be set before the next line, since Controller() looks for its component on this
  // container.
  playerDialogContainer = Child(playerDialog, "DialogBox");
  Controller().InitializePlayerDialogController();
  answerButton = Child(playerDialog, "AnswerButton").GetComponent<engine::Button>();
  const engine::Ref<EndQuiz_QuizSystem> self(*this);
  // The listener keeps a reference and tests it on each click, so a click does nothing once the
  // reference no longer leads to this component.
  answerButton->AddListener([self] {
    if (EndQuiz_QuizSystem* quiz = self.Get()) quiz->AnswerButtonOnClick();
  });
  // The order of the container's children becomes the box index that trueAnswer and the answers
  // list refer to. Clearing first keeps a second call from listing the boxes twice.
  playerDialogBoxes.clear();
  for (const engine::Ref<engine::SceneObject>& box : playerDialogContainer->Children()) {
    playerDialogBoxes.push_back(box);
    if (const engine::Ref<EndQuizPlayerSingleDialogBox> single = box->GetComponent<EndQuizPlayerSingleDialogBox>()) {
      single->InitializeSingleDialogBox();
    }
  }
}

EndQuizPlayerDialogBoxController& EndQuiz_QuizSystem::Controller() const {
  const engine::Ref<EndQuizPlayerDialogBoxController> controller =
      playerDialogContainer->GetComponent<EndQuizPlayerDialogBoxController>();
  if (!controller) throw std::runtime_error("endquiz: " + playerDialogContainer->Path() + " has no EndQuizPlayerDialogBoxController");
  return *controller;
}

void EndQuiz_QuizSystem::RandomizeQuestionSequence() {
  engine::RandomSource& random = GetWorld().Random();
  const int count = static_cast<int>(questionSet.size());
  for (int i = 0; i < count; ++i) {
    // Picks from the places not yet settled, which relies on Range leaving out its upper bound.
    // With three questions, place 0 draws from 0 to 2, place 1 from 1 to 2 and place 2 keeps what
    // is left, giving 3 * 2 * 1 = 6 orders.
    const int other = random.Range(i, count);
    std::swap(questionSet[static_cast<std::size_t>(i)], questionSet[static_cast<std::size_t>(other)]);
  }
}

void EndQuiz_QuizSystem::ChangeQuestionNumber(int questionNum) {
  questionNumberText->text = std::to_string(questionNum) + "/" + std::to_string(questionSet.size());
}

void EndQuiz_QuizSystem::DisplayQuestions(int questionNum) {
  if (questionSet.empty()) throw std::runtime_error("endquiz: the battle has no questions");
  // The index counts from 0 and the texts from 1: of five questions, index 4 shows "5/5" and index
  // 5 throws "there is no question 6 of 5".
  if (questionNum < 0 || questionNum >= static_cast<int>(questionSet.size())) {
    throw std::out_of_range("endquiz: there is no question " + std::to_string(questionNum + 1) + " of " +
                            std::to_string(questionSet.size()));
  }
  ChangeQuestionNumber(questionNum + 1);
  if (GetWorld().Find("EndQuizHandler")) return;

  // A choice made for the last question does not carry over to this one.
  Controller().InitializePlayerDialogController();
  const Question& question = questionSet[static_cast<std::size_t>(questionNum)];
  // This check and the next one come before the boxes are marked or any text is written, so a
  // question that fails them leaves the earlier marks and texts in place. With no boxes at all,
  // even answer 0 fails.
  if (question.trueAnswer < 0 || question.trueAnswer >= static_cast<int>(playerDialogBoxes.size())) {
    throw std::out_of_range("endquiz: the right answer " + std::to_string(question.trueAnswer) + " is outside the " +
                            std::to_string(playerDialogBoxes.size()) + " answer boxes");
  }
  if (question.answers.size() > playerDialogBoxes.size()) {
    throw std::out_of_range("endquiz: " + std::to_string(question.answers.size()) + " answers for " +
                            std::to_string(playerDialogBoxes.size()) + " answer boxes");
  }
  // Writes the mark on the wrong boxes too, which clears the one left by the question before.
  for (std::size_t i = 0; i < playerDialogBoxes.size(); ++i) {
    if (const auto box = playerDialogBoxes[i]->GetComponent<EndQuizPlayerSingleDialogBox>()) {
      box->isAnswer = static_cast<int>(i) == question.trueAnswer;
    }
  }
  Child(*enemyDialogBox, "Text").GetComponent<engine::Text>()->text = question.theQuestion;
  for (std::size_t i = 0; i < question.answers.size(); ++i) {
    Child(*playerDialogBoxes[i], "Text").GetComponent<engine::Text>()->text = question.answers[i];
  }
}

void EndQuiz_QuizSystem::AnswerButtonOnClick() {
  // The button stays off until CheckSelectedAnswer turns it on again, so a second press cannot
  // queue a second check while the click sound plays. Without a sound the delay is 0.
  answerButton->SetInteractable(false);
  CallLater("CheckSelectedAnswer", PlayAnswerButtonAudio());
}

float EndQuiz_QuizSystem::PlayAnswerButtonAudio() {
  const engine::Ref<engine::AudioSource> click = answerButton->GetComponent<engine::AudioSource>();
  if (!click || !click->clip) return 0;
  click->Play();
  return static_cast<float>(click->ClipLength());
}

void EndQuiz_QuizSystem::CheckSelectedAnswer() {
  const engine::Ref<engine::SceneObject> chosen = Controller().currentlyActive;
  // With no box chosen neither response is called; the button is only enabled again, so the player
  // can still choose.
  if (chosen) {
    const engine::Ref<EndQuizPlayerSingleDialogBox> box = chosen->GetComponent<EndQuizPlayerSingleDialogBox>();
    if (box && box->isAnswer) {
      GetWorld().Log().Info("ANSWER RIGHT");
      Battle().CorrectAnswerResponse();
    } else {
      GetWorld().Log().Info("ANSWER WRONG");
      Battle().WrongAnswerResponse();
    }
  }
  answerButton->SetInteractable(true);
}

}  // namespace endQuizBattle
