/*
 * Adds a question window to each stage of the ordering game. Set-up wires the stage's question
 * button to hide the slots and items, and opening the window wires its exit button to show them
 * again; swaps and judging stay with the base class.
 */
#include "templates/dragdrop/shuffle_wt_game_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace DragAndDropShuffle {

void ShuffleWTGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  hoveredSpace.clear();
  LockAllSpace();
  InitializeShuffleWTGameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void ShuffleWTGameManager::InitializeShuffleWTGameManager() {
  InitiateQuestionButton();
  DisableQuestionWindow();
  const engine::Ref<ShuffleWTGameManager> self(this);
  showWindowButton->AddListener([self] {
    if (self) self->ShowWindowDragDropShuffleWT();
  });
  engine::SceneObject& stage = *ActiveStage();
  // Fetched anew for each stage, as the listeners hide and show whatever these two fields hold
  // when clicked.
  spaceContainer = stage.FindChild("Space");
  itemContainer = stage.FindChild("Item");
  InitializeShuffleGameManager();
}

void ShuffleWTGameManager::ShowWindowDragDropShuffleWT() {
  EnableSpaceAndItems(false);
  const engine::Ref<ShuffleWTGameManager> self(this);
  exitWindowButton->AddListener([self] {
    if (self) self->EnableSpaceAndItems(true);
  });
}

void ShuffleWTGameManager::EnableSpaceAndItems(bool isEnable) {
  spaceContainer->SetActive(isEnable);
  itemContainer->SetActive(isEnable);
}

// Reached through the base class's method table after a win. The early return matters because the
// set-up dereferences the active stage.
void ShuffleWTGameManager::NextStage() {
  if (!AdvanceStage()) return;
  InitializeShuffleWTGameManager();
  LockAllSpace();
}

}  // namespace DragAndDropShuffle
