#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/physics/rigid_body_2d.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/drag_and_drop_item.h"

namespace DragAndDropBucket {

class BucketSpace;

/// An item the child drags into a bucket. Held, it is pulled towards the pointer by its body's
/// velocity; reaching a bucket it is placed when its type and value fit, and otherwise rejected
/// with the stage's wrong sound and a wrong answer.
class BucketItem : public DragAndDrop::DragAndDropItem {
 public:
  static constexpr int dragSpeed = 40;

  std::string itemType;

  static engine::FieldList<BucketItem> ContentFields();
  std::unique_ptr<engine::Component> Clone() const override { return CopyOf(*this); }

  /// Kinematic and still, back at the start (z = 0), no longer held. `HasDone` stays.
  void ReloadItemState();
  /// Shows the item at its start again (after a reset).
  void ShowItem();

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerDrag(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;

 private:
  void TryPlacement(BucketSpace& bucket);
  void ItemCompleted();
  void ResponseWrongState();
  void ShowLook(bool own, bool active);
  /// The bucket a release lands on: the one the item touches, else the one under the pointer or
  /// the item's centre; none when a bucket refused the item during this hold.
  engine::Ref<engine::SceneObject> BucketReleasedOver(const engine::PointerEvent& event) const;
  /// The bucket of this item's stage whose own collider (its opening) contains the world point.
  engine::Ref<engine::SceneObject> BucketAt(engine::Vec2 worldPoint) const;

  engine::Ref<engine::RigidBody2D> m_body;
  bool m_isTouched = false;
  bool m_isRefused = false;  // a bucket refused the item during this hold
  engine::Ref<BucketGameManager> m_gameManager;
  int m_counterHolder = 0;
};

}  // namespace DragAndDropBucket
