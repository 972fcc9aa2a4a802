/*
 * Collects a stage's items and buckets at the start and puts them back for another try after a
 * reset.
 */
#include "templates/dragdrop/bucket_timer_stage_handler.h"

#include "engine/core/scene_object.h"
#include "templates/dragdrop/bucket_item.h"
#include "templates/dragdrop/bucket_space.h"

namespace DragAndDropBucket {

engine::FieldList<BucketTimerStageHandler> BucketTimerStageHandler::ContentFields() {
  return {{"time", &BucketTimerStageHandler::time, "the stage's countdown, seconds"}};
}

void BucketTimerStageHandler::OnStart() {
  // The lists are filled once here, and the resets expect a `BucketItem` or `BucketSpace` on each
  // entry.
  items = Object().FindChild("Item")->Children();
  spaces = Object().FindChild("Space")->Children();
}

void BucketTimerStageHandler::ReturnAllItem() {
  for (const auto& object : items) {
    BucketItem& item = *object->GetComponent<BucketItem>();
    // Cleared here because `ReloadItemState` leaves it as it is.
    item.HasDone = false;
    item.ReloadItemState();
    item.ShowItem();
  }
}

void BucketTimerStageHandler::ReturnAllSpace() {
  for (const auto& object : spaces) object->GetComponent<BucketSpace>()->ReloadSpaceState();
}

}  // namespace DragAndDropBucket
