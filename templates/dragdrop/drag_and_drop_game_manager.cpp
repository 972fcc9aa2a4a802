/*
 * Keeps a number in step with an optional on-screen label and moves the game from stage to stage.
 * Changes to the counter end in one display routine that does nothing when no label object was
 * found, so counting works without a display. Advancing resets the counter and ends the game once
 * no active stage is left.
 */
#include "templates/dragdrop/drag_and_drop_game_manager.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/ui/text.h"

namespace DragAndDrop {

engine::FieldList<DragAndDropGameManager> DragAndDropGameManager::ContentFields() {
  return {{"UseGlobalCounter", &DragAndDropGameManager::UseGlobalCounter, "keep and show the global counter"},
          {"IsReverseCounting", &DragAndDropGameManager::IsReverseCounting, "counters count down"},
          {"CountByItem", &DragAndDropGameManager::CountByItem, "a stage is won when all its items are done"},
          {"CountBySpace", &DragAndDropGameManager::CountBySpace, "a stage is won when all its spaces are done"}};
}

void DragAndDropGameManager::InitializeGameManagerDragAndDrop() {
  InitializeGameManager();
  if (!UseGlobalCounter) return;
  GlobalCounter = GetWorld().Find("GlobalCounter");
  Counter = 0;
  ShowCounter();
}

void DragAndDropGameManager::SetReverseCountingValue(int value) {
  Counter = value;
  ShowCounter();
}

void DragAndDropGameManager::IncreaseGlobalCounter(int value) {
  // With the counter at 5, a value of 2 gives 7, or 3 under reverse counting;
  // DecreaseGlobalCounter mirrors this.
  Counter += IsReverseCounting ? -value : value;
  ShowCounter();
}

void DragAndDropGameManager::DecreaseGlobalCounter(int value) {
  Counter += IsReverseCounting ? value : -value;
  ShowCounter();
}

void DragAndDropGameManager::ReloadGlobalCounter(int value) {
  Counter = value;
  if (GlobalCounter) ShowCounter();
}

void DragAndDropGameManager::ShowCounter() {
  if (!GlobalCounter) return;
  // The text belongs to the first child of the found object, so that child must exist and carry a
  // Text.
  engine::SceneObject& label = GlobalCounter->ChildAt(0);
  label.GetComponent<engine::Text>()->text = std::to_string(Counter);
}

void DragAndDropGameManager::NextStage() {
  MoveToNextStage();
  ReloadGlobalCounter(0);
  // Asked after the move: an active stage means the game goes on, none means the last one has been
  // passed.
  if (ActiveStage()) return;
  gameAssestment().AssestmentResultToJson(GetWorld(), gameAssestment().assestmentResult);
  GameOver();
}

void DragAndDropGameManager::LockAllItem() {
  // Needs an active stage with an "Item" child whose children each have a polygon collider.
  const engine::Ref<engine::SceneObject> items = ActiveStage()->FindChild("Item");
  for (const auto& item : items->Children()) item->GetComponent<engine::PolygonCollider2D>()->SetEnabled(false);
}

}  // namespace DragAndDrop
