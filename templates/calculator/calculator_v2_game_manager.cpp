/*
 * Decides when a calculator stage is won and moves the game on. CheckWinCondition tests the
 * exercises of the active stage and, at the first success, sets m_stageWon and schedules NextStage
 * by name with a delay. NextStage clears the flag, changes the stage, and ends the game when no
 * active stage remains.
 */
#include "templates/calculator/calculator_v2_game_manager.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"
#include "templates/calculator/calculator_v2_calculator_logic.h"
#include "templates/calculator/calculator_v2_exercise.h"

namespace calculatorV2 {

// Extends the base class's table, so inherited names keep working beside "NextStage", the name
// CheckWinCondition hands to CallLater.
const engine::MethodTable& CalculatorV2GameManager::Methods() const {
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&CalculatorV2GameManager::NextStage)}});
  return table;
}

void CalculatorV2GameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void CalculatorV2GameManager::CheckWinCondition() {
  // A second win in the same stage would schedule a second change, which skips a stage.
  if (m_stageWon) return;
  engine::SceneObject& stage = *ActiveStage();
  const engine::Ref<engine::SceneObject> exercises = stage.FindChild("Exercises");
  if (!exercises) throw engine::MissingReferenceError("calculator v2: " + stage.Path() + " has no child \"Exercises\"");
  for (const auto& child : exercises->Children()) {
    // Children without "Exercise" in their name do not count, so decorations may sit in the same
    // list.
    if (!engine::Contains(child->name, "Exercise")) continue;
    const engine::Ref<CalculatorV2Exercise> exercise = child->GetComponent<CalculatorV2Exercise>();
    if (!exercise) throw engine::MissingReferenceError("calculator v2: " + child->Path() + " has no CalculatorV2Exercise");
    if (!exercise->isCompleted) return;
  }
  if (calculator) {
    if (const engine::Ref<CalculatorV2CalculatorLogic> logic = calculator->GetComponent<CalculatorV2CalculatorLogic>()) {
      logic->HideCalculator();
    }
  }
  AddProgressionBarValue();
  m_stageWon = true;
  // The value PlayWinnerAudio returns is the delay, so the stage must carry a StageAttribute.
  CallLater("NextStage", stage.GetComponent<framework::StageAttribute>()->PlayWinnerAudio());
}

void CalculatorV2GameManager::NextStage() {
  // Cleared before the change so that the next stage can be won in its turn.
  m_stageWon = false;
  MoveToNextStage();
  if (ActiveStage()) return;
  if (const engine::Ref<engine::SceneObject> bar = State().ProgressionBar) GetWorld().Destroy(*bar);
  gameAssestment().AssestmentResultToJson(GetWorld(), gameAssestment().assestmentResult);
  GameOver();
}

}  // namespace calculatorV2
