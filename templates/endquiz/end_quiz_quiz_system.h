#pragma once

#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/game_manager_component.h"

namespace endQuizBattle {

class EndQuizBattleSystem;
class EndQuizPlayerDialogBoxController;

/// The question panel: the battle's question list, the question number, the question in the
/// enemy's speech box and the answers in the answer boxes, and the answer button. With the
/// end-quiz handler in the scene it keeps the list and the number only; the handler draws the
/// rest and takes the button over.
class EndQuiz_QuizSystem : public engine::Component {
 public:
  struct Question {
    std::vector<std::string> answers;
    std::string theQuestion;
    int trueAnswer = 0;
    int rank = 0;
    bool correctResponse = false;

    Question() = default;
    Question(std::vector<std::string> answers_, std::string theQuestion_, int trueAnswer_)
        : answers(std::move(answers_)), theQuestion(std::move(theQuestion_)), trueAnswer(trueAnswer_) {}

    static engine::FieldList<Question> ContentFields() {
      return {{"answers", &Question::answers}, {"theQuestion", &Question::theQuestion}, {"trueAnswer", &Question::trueAnswer}};
    }
  };

  std::vector<Question> questionSet;
  engine::Ref<engine::Button> answerButton;
  engine::Ref<engine::SceneObject> enemyDialogBox;
  engine::Ref<engine::SceneObject> playerDialogContainer;
  std::vector<engine::Ref<engine::SceneObject>> playerDialogBoxes;
  bool isQuestionState = false;
  engine::Ref<framework::GameManager::GameManagerComponent> battleSystem;  // the EndQuizBattleSystem
  engine::Ref<engine::Text> questionNumberText;

  static engine::FieldList<EndQuiz_QuizSystem> ContentFields();
  const engine::MethodTable& Methods() const override;

  void InitializeQuizUI();
  void GetDialogBox();
  /// Shuffles the questions: every order equally likely.
  void RandomizeQuestionSequence();
  /// "n/count".
  void ChangeQuestionNumber(int questionNum);
  /// Shows question `questionNum` (from 0). Throws for a question the list does not have (a
  /// battle without questions), for a right answer outside the boxes and for more answers than
  /// boxes.
  void DisplayQuestions(int questionNum);
  void AnswerButtonOnClick();
  /// Plays the button's click and returns its length; 0 without one.
  float PlayAnswerButtonAudio();
  void CheckSelectedAnswer();

 private:
  EndQuizPlayerDialogBoxController& Controller() const;
  EndQuizBattleSystem& Battle() const;
};

}  // namespace endQuizBattle
