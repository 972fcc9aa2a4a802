// Where a tap carries a picked-up item (tap-then-tap): onto the space or marker that was tapped.
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "templates/dragdrop/counting_item.h"
#include "templates/dragdrop/drag_and_drop_item.h"
#include "templates/dragdrop/drag_drop_puzzle_item.h"
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"
#include "templates/dragdrop/shuffle_item.h"
#include "templates/dragdrop/shuffle_space.h"

namespace {

bool AnyColliderContains(const engine::SceneObject& object, engine::Vec2 point) {
  for (const auto& collider : object.GetComponentsInChildren<engine::Collider2D>()) {
    if (collider->IsEnabled() && collider->OverlapPoint(point)) return true;
  }
  return false;
}

bool AnyPictureContains(const engine::SceneObject& object, engine::Vec2 point) {
  for (const auto& picture : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!picture->IsEnabled() || !picture->sprite) continue;
    const engine::Vec3 local = picture->GetTransform().InverseTransformPoint({point.x, point.y, 0});
    const engine::Vec2 size = picture->sprite->Size();
    const engine::Vec2 pivot = picture->sprite->Pivot();
    const float x = local.x + pivot.x * size.x;
    const float y = local.y + pivot.y * size.y;
    if (x >= 0 && y >= 0 && x <= size.x && y <= size.y) return true;
  }
  return false;
}

engine::Vec2 PlaceOf(const engine::SceneObject& object) {
  const engine::Vec3 at = object.transform.Position();
  return {at.x, at.y};
}

}  // namespace

namespace DragAndDrop {

// The tapped point itself: a release there is judged as the end of a drag would be.
std::optional<engine::Vec2> DragAndDropItem::CarryTarget(engine::Vec2 worldPoint) const {
  if (!SpaceAt(worldPoint)) return std::nullopt;
  return worldPoint;
}

}  // namespace DragAndDrop

// A space counts what touches its marker, so the item is carried onto the marker of the space
// tapped, wherever on the space the tap was.
std::optional<engine::Vec2> DragDropCountingItem::CarryTarget(engine::Vec2 worldPoint) const {
  const engine::Ref<engine::SceneObject> stage = Object().Parent();
  if (!stage || isWinner) return std::nullopt;
  for (const auto& candidate : stage->Children()) {
    if (!candidate->ActiveInHierarchy()) continue;
    const engine::Ref<engine::SceneObject> marker = candidate->FindChild("WinMarker");
    if (!marker || !marker->ActiveInHierarchy()) continue;
    if (AnyColliderContains(*candidate, worldPoint)) return PlaceOf(*marker);
  }
  return std::nullopt;
}

namespace DragAndDropShuffle {

// Onto the centre of a slot, where the item touches that slot alone, whether the tap was on the
// slot or on the item standing there.
std::optional<engine::Vec2> ShuffleItem::CarryTarget(engine::Vec2 worldPoint) const {
  const ShuffleSpace* own = currentSpace.Get();
  const engine::Ref<engine::SceneObject> items = Object().Parent();
  const engine::Ref<engine::SceneObject> slots = own ? own->Object().Parent() : engine::Ref<engine::SceneObject>();
  if (!slots || !items) return std::nullopt;
  for (const auto& slot : slots->Children()) {
    if (slot.Get() != &own->Object() && slot->ActiveInHierarchy() && slot->GetComponent<ShuffleSpace>() &&
        AnyColliderContains(*slot, worldPoint)) {
      return PlaceOf(*slot);
    }
  }
  for (const auto& other : items->Children()) {
    const engine::Ref<ShuffleItem> item = other->GetComponent<ShuffleItem>();
    if (item && item.Get() != this && item->currentSpace && item->currentSpace.Get() != own && other->ActiveInHierarchy() &&
        AnyColliderContains(*other, worldPoint)) {
      return PlaceOf(item->currentSpace->Object());
    }
  }
  return std::nullopt;
}

}  // namespace DragAndDropShuffle

namespace DragDropPuzzle {

// A space takes what touches its marker, a small spot: a tap anywhere on the space, its pictures
// or its marker, carries the item onto the marker.
std::optional<engine::Vec2> DragDropPuzzleItem::CarryTarget(engine::Vec2 worldPoint) const {
  const engine::Ref<engine::SceneObject> stage = Object().Parent();
  if (!stage) return std::nullopt;
  for (const auto& space : stage->GetComponentsInChildren<DragDropPuzzleSpaceAttribute>()) {
    const engine::SceneObject& object = space->Object();
    const engine::Ref<engine::SceneObject> marker = object.FindChild("WinMarker");
    if (!marker || !marker->ActiveInHierarchy()) continue;
    if (AnyColliderContains(object, worldPoint) || AnyPictureContains(object, worldPoint)) return PlaceOf(*marker);
  }
  return std::nullopt;
}

}  // namespace DragDropPuzzle
