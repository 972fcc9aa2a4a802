#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"

namespace DragAndDropBucket {

/// On each stage object: the stage's countdown, and its items and buckets for a reset.
class BucketTimerStageHandler : public engine::Component {
 public:
  float time = 0;  // seconds
  std::vector<engine::Ref<engine::SceneObject>> items;
  std::vector<engine::Ref<engine::SceneObject>> spaces;

  static engine::FieldList<BucketTimerStageHandler> ContentFields();

  /// Every item back at its start, not done and visible.
  void ReturnAllItem();
  /// Every bucket emptied, its counter shown again.
  void ReturnAllSpace();

 protected:
  void OnStart() override;
};

}  // namespace DragAndDropBucket
