/*
 * Runs the bars game as a loop around one button. A press judges the columns of the active stage,
 * locks the button and plays a sound; the delayed call that follows either counts a wrong answer
 * and resets the columns, or moves on to the next stage. The column list is a cache for the active
 * stage, so it has to be refilled after each move.
 */
#include "templates/touch/interactive_touch_bars_game_manager.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"

namespace IntTouchBars {

// CallLater finds its target by these strings, so a renamed method needs its entry and its
// CallLater argument changed together. The base table is passed in to keep the inherited entries.
const engine::MethodTable& InteractiveTouchBarsGameManager::Methods() const {
  using M = InteractiveTouchBarsGameManager;
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"WrongResponse", engine::MethodTable::Bind(&M::WrongResponse)},
                                          {"ResetStage", engine::MethodTable::Bind(&M::ResetStage)},
                                          {"NextStage", engine::MethodTable::Bind(&M::NextStage)}});
  return table;
}

void InteractiveTouchBarsGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> answer = world.Find("AnswerButton");
  answerButton = answer ? answer->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!answerButton) throw engine::MissingReferenceError("the bars game needs an object \"AnswerButton\" with a Button");
  // The listener holds a Ref and tests it before the call, rather than relying on a bare pointer
  // to the manager.
  const engine::Ref<InteractiveTouchBarsGameManager> self(this);
  answerButton->AddListener([self] {
    if (self) self->AnswerButtonOnClick();
  });
  InitializeBarsDependencies();
  SetProgressionBarGameObject(world.Find("ProgressionBarCanvas"));
}

void InteractiveTouchBarsGameManager::InitializeBarsDependencies() {
  barColumns = ActiveStage()->GetComponentsInChildren<InteractiveTouchBarsColumn>();
}

bool InteractiveTouchBarsGameManager::IsWinStage() const {
  for (const auto& column : barColumns) {
    if (!column->CheckCorrect()) return false;
  }
  return true;
}

void InteractiveTouchBarsGameManager::AnswerButtonOnClick() {
  const bool won = IsWinStage();
  // Locked before the sound starts, so a second press cannot queue another response while the
  // first is waiting.
  answerButton->SetInteractable(false);
  framework::StageAttribute& stage = *ActiveStage()->GetComponent<framework::StageAttribute>();
  if (!won) {
    CallLater("WrongResponse", stage.PlayWrongSound());
    return;
  }
  AddProgressionBarValue();
  CallLater("NextStage", stage.PlayWinnerAudio());
}

void InteractiveTouchBarsGameManager::WrongResponse() {
  AddFalseCount();
  answerButton->SetInteractable(true);
  ResetStage();
}

void InteractiveTouchBarsGameManager::ResetStage() {
  for (const auto& column : barColumns) column->ResetColumn();
}

void InteractiveTouchBarsGameManager::NextStage() {
  MoveToNextStage();
  // No active stage after the move means the last one was won. The test must come before the
  // columns are read again, since that step dereferences the active stage.
  if (!ActiveStage()) {
    GetWorld().Destroy(*answerButton);
    GameOver();
    return;
  }
  answerButton->SetInteractable(true);
  InitializeBarsDependencies();
}

}  // namespace IntTouchBars
