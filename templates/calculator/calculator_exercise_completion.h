#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_game_manager.h"
#include "engine/core/routine.h"
#include "templates/calculator/calculator_answer_checker.h"
#include "engine/ui/image.h"
#include "templates/calculator/key_press_look.h"

namespace calculator {


/// The submit button: judges every exercise of the shown stage at once.
class CalculatorExerciseCompletion : public engine::Component {
 public:
  engine::Ref<engine::Image> activaImage;  // the pressed look
  engine::Ref<CalculatorGameManager> gameManager;


  /// With any exercise unfinished nothing is counted or marked. Otherwise each wrong exercise
  /// counts one wrong answer, every exercise shows its mark, and either the loser sound plays and
  /// the wrong exercises are emptied after it, or the winner sound plays and the next stage
  /// follows after it. Ignored while a stage change is pending.
  void SubmitAllCompletion();

 protected:
  void OnStart() override;

 private:
  engine::Routine ReloadAfter(double seconds, std::vector<engine::Ref<CalculatorAnswerChecker>> wrong);

  KeyPressLook m_look;
};

}  // namespace calculator
