// Where a tap carries a picked-up item (tap-then-tap): onto the space or marker that was tapped.
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "templates/dragdrop/counting_item.h"
#include "templates/dragdrop/drag_and_drop_item.h"

namespace {

bool AnyColliderContains(const engine::SceneObject& object, engine::Vec2 point) {
  for (const auto& collider : object.GetComponentsInChildren<engine::Collider2D>()) {
    if (collider->IsEnabled() && collider->OverlapPoint(point)) return true;
  }
  return false;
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
    if (AnyColliderContains(*candidate, worldPoint)) {
      const engine::Vec3 at = marker->transform.Position();
      return engine::Vec2{at.x, at.y};
    }
  }
  return std::nullopt;
}
