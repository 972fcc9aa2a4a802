/*
 * Runs the cutting game from a button press to the next stage. A press has the active stage's
 * connections judged, turns the button off and starts a sound, and the time that the sound call
 * returns delays the follow-up: NextStage after a right answer, WrongResponse after a wrong one.
 * Both turn the button on again, except when no stage is left, where the results are written out
 * and the game ends.
 */
#include "templates/dragdrop/drag_drop_cutting_game_manager.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/drag_drop_cutting_connections.h"

namespace DragAndDropCutting {

// CallLater names its target by string, so both delayed handlers are listed here on top of the
// base class's table.
const engine::MethodTable& DragDropCuttingGameManager::Methods() const {
  static const engine::MethodTable table(
      GameManagerComponent::Methods(),
      {{"WrongResponse", engine::MethodTable::Bind(&DragDropCuttingGameManager::WrongResponse)},
       {"NextStage", engine::MethodTable::Bind(&DragDropCuttingGameManager::NextStage)}});
  return table;
}

void DragDropCuttingGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeDragDropCutGameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void DragDropCuttingGameManager::InitializeDragDropCutGameManager() {
  InitializeGameManager();
  const engine::Ref<engine::SceneObject> button = GetWorld().Find("AnswerButton");
  m_answerButton = button ? button->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!m_answerButton) throw engine::MissingReferenceError("there is no button \"AnswerButton\"");
  // The listener holds a Ref and tests it, so a press after this manager is gone does nothing.
  const engine::Ref<DragDropCuttingGameManager> self(this);
  m_answerButton->AddListener([self] {
    if (self) self->AnswerButtonOnClick();
  });
}

DragDropCuttingConnections& DragDropCuttingGameManager::ActiveConnections() const {
  engine::SceneObject& stage = *ActiveStage();
  const engine::Ref<engine::SceneObject> nodes = stage.FindChild("NodeItems");
  if (!nodes) throw engine::MissingReferenceError("stage " + stage.name + " has no \"NodeItems\"");
  return *nodes->GetComponent<DragDropCuttingConnections>();
}

void DragDropCuttingGameManager::AnswerButtonOnClick() {
  const bool right = ActiveConnections().CheckWinConditions();
  // Off until the delayed call, so a second press cannot judge the stage again or queue another
  // NextStage.
  m_answerButton->SetInteractable(false);
  framework::StageAttribute& stage = *ActiveStage()->GetComponent<framework::StageAttribute>();
  if (right) {
    AddProgressionBarValue();
    CallLater("NextStage", stage.PlayWinnerAudio());
  } else {
    CallLater("WrongResponse", stage.PlayWrongSound());
    AddFalseCount();
  }
}

void DragDropCuttingGameManager::WrongResponse() {
  SetStageAssestmentToFalse();
  m_answerButton->SetInteractable(true);
  ActiveConnections().ResetStage();
}

void DragDropCuttingGameManager::NextStage() {
  MoveToNextStage();
  // No active stage after the move means that the last one was won.
  if (ActiveStage()) {
    m_answerButton->SetInteractable(true);
    return;
  }
  engine::World& world = GetWorld();
  if (const engine::Ref<engine::SceneObject> bar = State().ProgressionBar) world.Destroy(*bar);
  if (m_answerButton) world.Destroy(*m_answerButton);
  gameAssestment().AssestmentResultToJson(world, gameAssestment().assestmentResult);
  GameOver();
}

}  // namespace DragAndDropCutting
