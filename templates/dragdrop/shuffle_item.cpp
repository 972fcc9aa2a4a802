/*
 * Turns a press and release on an item into a swap or a return to its slot. The press highlights
 * the item and opens the slots; the release picks a target from where the item is at that moment,
 * lets the two slots exchange items, counts the swap on the game manager and has the stage judged.
 * An item's currentSpace and that slot's currentItem must point at each other, because going back
 * works through the slot.
 */
#include "templates/dragdrop/shuffle_item.h"

#include <string>

#include "engine/core/log_stream.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider_2d.h"
#include "templates/dragdrop/pointer_world_point.h"
#include "templates/dragdrop/shuffle_game_manager.h"
#include "templates/dragdrop/shuffle_space.h"

namespace DragAndDropShuffle {

engine::FieldList<ShuffleItem> ShuffleItem::ContentFields() {
  return {{"ItemType", &ShuffleItem::ItemType, "the item's identity, matched against the slots' correctItem and initialItem"}};
}

// The sprites are looked up here and not in OnStart, so that they are there when a slot's OnStart
// reaches RemoveHighlightItem through ResetSpace, whichever of the two objects starts first.
void ShuffleItem::OnCreate() {
  inactiveSprite = GetComponent<engine::SpriteRenderer>();
  activeSprite = Object().FindChild("ActiveImage")->GetComponent<engine::SpriteRenderer>();
}

void ShuffleItem::OnStart() {
  gameManager = GetWorld().Find("GameManager")->GetComponent<ShuffleGameManager>();
  AudioSourceComponent = GetComponent<engine::AudioSource>();
  RemoveHighlightItem();
  // The resting order comes from the "ActiveImage" sprite and is later written to both sprites:
  // with 5 there, the item is drawn at 6 while held and at 5 after release.
  initialSortingOrder = activeSprite->sortingOrder;
}

void ShuffleItem::HighlightItem() {
  inactiveSprite->SetEnabled(false);
  activeSprite->SetEnabled(true);
}

void ShuffleItem::RemoveHighlightItem() {
  inactiveSprite->SetEnabled(true);
  activeSprite->SetEnabled(false);
}

void ShuffleItem::SetSortingOrder(int order) {
  inactiveSprite->sortingOrder = order;
  activeSprite->sortingOrder = order;
}

void ShuffleItem::PlayItemAudio() { AudioSourceComponent->Play(); }

void ShuffleItem::SwitchSpace(ShuffleSpace& space) { currentSpace = space; }

void ShuffleItem::ReloadItemState() {
  if (!currentSpace) throw engine::MissingReferenceError(Object().Path() + " has no slot to go back to");
  currentSpace->RepositionItem();
  SetSortingOrder(initialSortingOrder);
}

void ShuffleItem::OnPointerPress(const engine::PointerEvent&) {
  PlayItemAudio();
  HighlightItem();
  SetSortingOrder(initialSortingOrder + 1);
  gameManager->UnlockAllSpace();
}

void ShuffleItem::OnPointerRelease(const engine::PointerEvent& event) {
  RemoveHighlightItem();
  SetSortingOrder(initialSortingOrder);
  ShuffleGameManager& manager = *gameManager;
  // A won stage takes no more swaps while it waits for its advance.
  const engine::Ref<ShuffleSpace> target =
      manager.IsStageWon() ? engine::Ref<ShuffleSpace>() : GetSpace(DragAndDrop::PointerWorldPoint(GetWorld(), event.position));
  if (!target) {
    ReloadItemState();
    manager.LockAllSpace();
    return;
  }
  // The argument refers to the slot itself, so it stays valid while the swap rewrites this item's
  // currentSpace.
  target->SwitchItem(*currentSpace);
  manager.hoveredSpace.clear();
  target->PlaySpaceAudio();
  // Counted before the judgement below, which compares this number with the allowance.
  ++manager.dragDropAttempt;
  GetWorld().Log().Info("attempt " + std::to_string(manager.dragDropAttempt));
  CheckPuzzleCompletion();
  // Locking comes last because GetSpace skips disabled colliders: locked any earlier, the slots
  // could not be found as targets.
  manager.LockAllSpace();
}

engine::Ref<ShuffleSpace> ShuffleItem::GetSpace(engine::Vec2 pointer) const {
  const ShuffleSpace* own = currentSpace.Get();
  if (!own) throw engine::MissingReferenceError(Object().Path() + " has no slot");
  // Judged by where the item is now: the contacts behind `hoveredSpace` follow a move only at the
  // next physics step, and a frame may run none, so a quick drop would find them a move behind.
  engine::PhysicsSystem::Of(GetWorld()).Sync();
  const engine::PolygonCollider2D& shape = *GetComponent<engine::PolygonCollider2D>();
  std::vector<engine::Ref<ShuffleSpace>> touched;
  engine::Ref<ShuffleSpace> underPointer;
  for (const auto& object : own->Object().Parent()->Children()) {
    const engine::Ref<ShuffleSpace> space = object->GetComponent<ShuffleSpace>();
    if (!space || space.Get() == own || !object->ActiveInHierarchy()) continue;
    for (const auto& collider : object->GetComponents<engine::Collider2D>()) {
      if (!collider->IsEnabled()) continue;
      if (collider->Overlaps(shape)) {
        // One touching collider is enough; going on could enter the same slot twice and make it
        // look like two touched slots.
        touched.push_back(space);
        break;
      }
      if (collider->OverlapPoint(pointer)) underPointer = space;
    }
  }
  if (touched.size() == 1) return touched.front();
  // Touching two slots is ambiguous and gives no target, even with the pointer inside one of them.
  // The pointer decides only when the item touches none.
  if (!touched.empty()) return {};
  return underPointer;
}

void ShuffleItem::CheckPuzzleCompletion() { gameManager->CheckPuzzleCompletion(); }

}  // namespace DragAndDropShuffle
