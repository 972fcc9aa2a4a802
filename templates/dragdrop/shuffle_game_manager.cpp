/*
 * Runs the ordering game stage by stage: it sets the swap allowance, switches the colliders and
 * judges the stage after a swap. ShuffleItem opens the slots on press, raises dragDropAttempt on a
 * swap, asks for the judgement and then locks the slots again. A win sets m_winStage, which blocks
 * further judgements and resets until the delayed NextStage has moved on. Items and slots also
 * write to the public hoveredSpace and swap count, so this object holds the state they share.
 */
#include "templates/dragdrop/shuffle_game_manager.h"

#include <string>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/shuffle_item.h"
#include "templates/dragdrop/shuffle_space.h"

namespace DragAndDropShuffle {

// Makes NextStage callable by name, which CheckPuzzleCompletion needs for CallLater. The bound
// pointer is to a virtual method, so the override in ShuffleWTGameManager runs without an entry of
// its own.
const engine::MethodTable& ShuffleGameManager::Methods() const {
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&ShuffleGameManager::NextStage)}});
  return table;
}

void ShuffleGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeGameManager();
  hoveredSpace.clear();
  LockAllSpace();
  InitializeShuffleGameManager();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void ShuffleGameManager::InitializeShuffleGameManager() {
  currentStageFalseLimit = CountFalseAnswerLimit();
  dragDropAttempt = 0;
  GetWorld().Log().Info("Current stage max false attempt:" + std::to_string(currentStageFalseLimit));
}

// A stage with 3 children under "Item" allows 1 + 2 + 3 = 6 swaps.
int ShuffleGameManager::CountFalseAnswerLimit() const { return FindTriangular(ActiveStage()->FindChild("Item")->ChildCount()); }

int ShuffleGameManager::FindTriangular(int n) {
  int sum = 0;
  for (int i = 1; i <= n; ++i) sum += i;
  return sum;
}

void ShuffleGameManager::SetSpaceColliders(bool enabled) {
  for (const auto& space : ActiveStage()->FindChild("Space")->Children()) {
    space->GetComponent<engine::PolygonCollider2D>()->SetEnabled(enabled);
  }
}

void ShuffleGameManager::LockAllSpace() { SetSpaceColliders(false); }

void ShuffleGameManager::UnlockAllSpace() { SetSpaceColliders(true); }

void ShuffleGameManager::LockAllItem() {
  for (const auto& item : ActiveStage()->FindChild("Item")->Children()) {
    item->GetComponent<engine::PolygonCollider2D>()->SetEnabled(false);
  }
}

void ShuffleGameManager::CheckPuzzleCompletion() {
  if (m_winStage) return;  // one win per stage
  const engine::Ref<engine::SceneObject> stage = ActiveStage();
  const engine::Ref<engine::SceneObject> spaces = stage ? stage->FindChild("Space") : engine::Ref<engine::SceneObject>();
  if (!spaces) return;
  for (const auto& child : spaces->Children()) {
    const ShuffleSpace& space = *child->GetComponent<ShuffleSpace>();
    if (space.correctItem != space.currentItem->ItemType) {
      // The caller has already counted this swap, so with an allowance of 6 the seventh is the
      // first to cost a wrong answer. Returning at the first mismatch keeps it to one per swap,
      // however many slots are wrong.
      if (dragDropAttempt > currentStageFalseLimit) AddFalseCount();
      return;
    }
  }
  m_winStage = true;
  LockAllItem();
  GetWorld().Log().Info(stage->name + " Completed");
  AddProgressionBarValue();
  CallLater("NextStage", stage->GetComponent<framework::StageAttribute>()->PlayWinnerAudio());
}

void ShuffleGameManager::ResetAllSpaces() {
  if (m_winStage) return;  // the stage is over; its advance is on its way
  for (const auto& space : ActiveStage()->FindChild("Space")->Children()) space->GetComponent<ShuffleSpace>()->ResetSpace();
}

bool ShuffleGameManager::AdvanceStage() {
  MoveToNextStage();
  m_winStage = false;
  if (ActiveStage()) return true;
  if (const auto& bar = State().ProgressionBar) GetWorld().Destroy(*bar);
  GameOver();
  return false;
}

void ShuffleGameManager::NextStage() {
  // After the last stage no stage is active, and the set-up below would dereference a missing one.
  if (!AdvanceStage()) return;
  InitializeShuffleGameManager();
  LockAllSpace();
}

}  // namespace DragAndDropShuffle
