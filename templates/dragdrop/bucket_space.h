#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "templates/dragdrop/allowed_items.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/drag_and_drop_space.h"

namespace DragAndDropBucket {

/// A bucket: takes items until the sum of their values reaches `maximumItem` exactly, limited
/// to the types (and quotas) of `allowedItems` when that list is not empty.
class BucketSpace : public DragAndDrop::DragAndDropSpace {
 public:
  int maximumItem = 0;
  int counterHolder = 0;
  std::vector<AllowedItems> allowedItems;
  engine::Ref<engine::SceneObject> itemCollide;

  static engine::FieldList<BucketSpace> ContentFields();

  /// After an accepted item (`itemCollide`): plays the bucket's sound, counts the item and marks
  /// the bucket full at exactly its capacity; the sound's length in seconds.
  float CheckSpaceCompletion();
  /// The first record for `itemType` whose quota is not met, charged with `value`; false when
  /// there is none.
  bool CheckAllowedItems(const std::string& itemType, int value);
  /// The record `CheckAllowedItems` would charge, without charging it; null when there is none.
  AllowedItems* FindAllowedItems(const std::string& itemType);
  void ReloadSpaceState();
  /// Sets the counter to its start (`maximumItem` under reverse counting, else 0) and shows it
  /// when the buckets show their counters.
  void SetSpaceCounter();
  int Counter() const { return m_counter; }

 protected:
  void OnStart() override;

 private:
  void MarkAsFull();
  void MarkAsEmpty();
  void ShowCounter();
  BucketGameManager& GameManager();

  int m_counter = 0;
  engine::Ref<BucketGameManager> m_gameManager;
  engine::Ref<engine::SceneObject> m_counterSpace;
};

}  // namespace DragAndDropBucket
