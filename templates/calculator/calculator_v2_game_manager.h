#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "framework/game_manager_component.h"

namespace calculatorV2 {

/// The calculator v2 ("calculator_v2"): stages of exercises whose spaces are typed on a calculator
/// pop-up; a stage is won when every exercise of its "Exercises" is complete.
class CalculatorV2GameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "calculator_v2";

  /// The open calculator pop-up; null when none (or when it went with its stage).
  engine::Ref<engine::SceneObject> calculator;

  const engine::MethodTable& Methods() const override;

  /// When every exercise of the active stage is complete: closes the calculator, moves the
  /// progression bar and calls `NextStage` after the winner sound. Once per stage.
  void CheckWinCondition();
  /// The next stage, or after the last the assessment and the end of the game.
  void NextStage();
  /// The active stage is won and waits for its change.
  bool IsStageWon() const { return m_stageWon; }

 protected:
  void OnStart() override;

 private:
  bool m_stageWon = false;
};

}  // namespace calculatorV2
