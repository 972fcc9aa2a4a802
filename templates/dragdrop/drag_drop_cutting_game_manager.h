#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/game_manager_component.h"

namespace DragAndDropCutting {

class DragDropCuttingConnections;

/// The cutting game ("dragdrop_cutting"): lines drawn between the nodes of a stage are judged
/// when the answer button is pressed. Right: the winner sound, then the next stage. Wrong: a wrong
/// answer, the wrong sound, then the stage's lines cleared. The button is off while a sound plays,
/// so a stage is judged once at a time and won once.
class DragDropCuttingGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "dragdrop_cutting";

  const engine::MethodTable& Methods() const override;

  /// Stages, the answer button and its press handler.
  void InitializeDragDropCutGameManager();
  /// Judges the active stage's lines.
  void AnswerButtonOnClick();

 protected:
  void OnStart() override;

 private:
  DragDropCuttingConnections& ActiveConnections() const;
  void WrongResponse();
  void NextStage();

  engine::Ref<engine::Button> m_answerButton;
};

}  // namespace DragAndDropCutting
