#pragma once

// A template used only by tests: it lets the whole chain (load, stages, assessment, progression
// bar, host overlay, quit, host reports) run through the real player before any real template.

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "framework/game_manager_component.h"

namespace test_template {

/// In each stage, pressing the stage's child button `rightButton` wins the stage; pressing
/// `wrongButton` is a wrong answer, and the stage is then not understood. After the last stage it
/// stores the assessment and ends the game.
class ButtonQuizGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "button_quiz_test";

  std::string rightButton = "Right";
  std::string wrongButton = "Wrong";

  static engine::FieldList<ButtonQuizGameManager> ContentFields();

 protected:
  void OnStart() override;

 private:
  void ListenToStage();
  void RightAnswer();
  void WrongAnswer();
};

}  // namespace test_template
