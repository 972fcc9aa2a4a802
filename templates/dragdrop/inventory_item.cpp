/*
 * Lets an item settle under whatever space it touches and sends it back to its recorded start on
 * any other contact. OnStart must run first, since the reset relies on the position it stores.
 */
#include "templates/dragdrop/inventory_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace DragAndDrop {

void InventoryItem::OnStart() {
  const engine::Vec3 position = GetTransform().Position();
  InitialPosition = {position.x, position.y};
  AudioSourceComponent = GetComponent<engine::AudioSource>();
}

void InventoryItem::ReloadItemState() {
  HasDone = false;
  GetTransform().SetPosition({InitialPosition.x, InitialPosition.y, 0});
}

void InventoryItem::OnPointerPress(const engine::PointerEvent&) {
  PlayItemAudio();
  // An item not yet in a space starts each press from its home position.
  if (!GetSpace()) ReloadItemState();
}

void InventoryItem::OnContactBegin(engine::SceneObject& other) {
  if (!ParentIsNamed(other, "Space")) {
    ReloadItemState();
    return;
  }
  Object().SetParent(&other, true);
}

}  // namespace DragAndDrop
