/*
 * Starts the platformer under its template type and moves it from stage to stage.
 */
#include "templates/platformer/platformer_game_manager.h"

namespace platformer {

const engine::MethodTable& PlatformerGameManager::Methods() const {
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&PlatformerGameManager::NextStage)}});
  return table;
}

void PlatformerGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
}

void PlatformerGameManager::NextStage() {
  MoveToNextStage();
  // Asked after the move: no active stage then means the last one is done.
  if (!ActiveStage()) GameOver();
}

}  // namespace platformer
