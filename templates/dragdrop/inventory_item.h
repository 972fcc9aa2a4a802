#pragma once

#include <memory>

#include "templates/dragdrop/drag_and_drop_item.h"

namespace DragAndDrop {

/// A free-standing item that drops into any space it touches and otherwise springs back to where
/// it started.
class InventoryItem : public DragAndDropItem {
 public:

  /// Not done, and back at the start (z = 0).
  void ReloadItemState();

 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  /// Replaces the base's begin step: anything but a space sends the item back; a space takes it
  /// as a child, keeping its world position.
  void OnContactBegin(engine::SceneObject& other) override;
};

}  // namespace DragAndDrop
