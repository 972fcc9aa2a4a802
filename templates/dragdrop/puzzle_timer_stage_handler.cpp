/*
 * Gathers a stage's pieces and spaces at start, so that the time-out's reset button can put the
 * pieces back and free the spaces.
 */
#include "templates/dragdrop/puzzle_timer_stage_handler.h"

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/dragdrop/puzzle_item.h"
#include "templates/dragdrop/puzzle_space.h"

namespace DragAndDropPuzzle {

engine::FieldList<PuzzleTimerStageHandler> PuzzleTimerStageHandler::ContentFields() {
  return {{"time", &PuzzleTimerStageHandler::time, "the stage's countdown, seconds"}};
}

void PuzzleTimerStageHandler::OnStart() {
  GetItems();
  GetSpaces();
}

void PuzzleTimerStageHandler::GetItems() {
  const engine::Ref<engine::SceneObject> container = Object().FindChild("Item");
  if (!container) {
    GetWorld().Log().Error("ItemContainer not found");
    return;
  }
  // This is a copy of the list: pieces added under "Item" later are not reset. Without a container
  // the list stays empty and a reset passes over it.
  m_items = container->Children();
}

void PuzzleTimerStageHandler::GetSpaces() {
  const engine::Ref<engine::SceneObject> container = Object().FindChild("Space");
  if (!container) {
    GetWorld().Log().Error("SpaceContainer not found");
    return;
  }
  m_spaces = container->Children();
}

void PuzzleTimerStageHandler::ResetItemConditions() {
  for (const auto& item : m_items) {
    if (item) item->GetComponent<PuzzleItem>()->ReloadItemState();
  }
}

// Resetting a piece forgets its space but leaves that space marked filled, so without this step
// the space would turn every piece away.
void PuzzleTimerStageHandler::ResetSpaceConditions() {
  for (const auto& space : m_spaces) {
    if (space) space->GetComponent<PuzzleSpace>()->ReloadSpaceState();
  }
}

}  // namespace DragAndDropPuzzle
