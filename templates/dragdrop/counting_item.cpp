/*
 * Takes an item from press through drag to its count and back to its start. A press marks it held,
 * drags move it, and touching a WinMarker while held adds its value to that marker's space.
 * Release returns it to where it began, counted or not. isWinner shuts out further input after the
 * count, while isProcessed, set later, tells the manager that the count is over. A counted item
 * loses its collider on release, and ReloadItem gives it a new one.
 */
#include "templates/dragdrop/counting_item.h"

#include "engine/core/engine_errors.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "templates/dragdrop/counting_space_attribute.h"
#include "templates/dragdrop/pointer_world_point.h"

namespace {

constexpr int kItemOrder = 5;
constexpr int kActivatedOrder = 4;
// Both raised orders are above both normal ones, and within each pair the item's own sprite stays
// one above its held look.
constexpr int kItemOrderOverOthers = 7;
constexpr int kActivatedOrderOverOthers = 6;

}  // namespace

engine::FieldList<DragDropCountingItem> DragDropCountingItem::ContentFields() {
  return {{"ItemValue", &DragDropCountingItem::ItemValue, "how much the item adds to the count of the space it is dragged onto"}};
}

void DragDropCountingItem::AddCollider() { Object().AddComponent<engine::PolygonCollider2D>(); }

void DragDropCountingItem::OnStart() {
  const engine::Ref<engine::SpriteRenderer> own = GetComponent<engine::SpriteRenderer>();
  // The collider gets its shape from the sprite, so none is added without one.
  if (own && own->sprite) AddCollider();
  firstPosition = GetTransform().Position();
  item = own;
  itemActivated = Object().ChildAt(0).GetComponent<engine::SpriteRenderer>();
  itemActivated->SetEnabled(false);
}

void DragDropCountingItem::OnPointerPress(const engine::PointerEvent&) {
  if (isWinner) return;
  isTouched = true;
  item->SetEnabled(false);
  itemActivated->SetEnabled(true);
}

void DragDropCountingItem::OnPointerDrag(const engine::PointerEvent& event) {
  if (isWinner) return;
  const engine::Vec2 point = DragAndDrop::PointerWorldPoint(GetWorld(), event.position);
  // While it touches another item, the held item is placed directly and the body's settings are
  // left alone.
  if (isItem) {
    GetTransform().SetPosition({point.x, point.y, 0});
    return;
  }
  // So light that it hardly pushes what it meets, and only where the pointer takes it.
  engine::RigidBody2D& body = *GetComponent<engine::RigidBody2D>();
  body.bodyType = engine::BodyType::Dynamic;
  body.freezeRotation = true;
  body.MovePosition(point);
  body.mass = 0.0001f;
  body.gravityScale = 0;
  body.SetVelocity({0, 0});
  body.AddForce({0, 0});
}

void DragDropCountingItem::OnContactStay(engine::SceneObject& other) {
  // Being held is required, so an item that merely rests against a marker is not counted.
  if (other.name == "WinMarker" && isTouched) {
    space = other.Parent();
    if (!isWinner) {
      // Set before the count, because this callback comes again while the contact lasts; the value
      // is added only once.
      isWinner = true;
      item->SetEnabled(false);
      itemActivated->SetEnabled(false);
      const engine::Ref<DragDropCountingSpaceAttribute> counter =
          space ? space->GetComponent<DragDropCountingSpaceAttribute>() : engine::Ref<DragDropCountingSpaceAttribute>();
      if (!counter) throw engine::MissingReferenceError("the WinMarker '" + other.Path() + "' is not on a DragDropCountingSpaceAttribute");
      // The space may judge the stage inside, while this item is not yet marked: that is how
      // the last item is told apart.
      counter->IncreaseScore(ItemValue);
      isProcessed = true;
    }
  }
  if (other.tag == "Item" && isTouched) {
    item->sortingOrder = kItemOrderOverOthers;
    itemActivated->sortingOrder = kActivatedOrderOverOthers;
    isItem = true;
  }
}

void DragDropCountingItem::OnContactEnd(engine::SceneObject& other) {
  if (other.tag != "Item") return;
  isItem = false;
  // A counted item is hidden and keeps its raised orders.
  if (isWinner) return;
  item->sortingOrder = kItemOrder;
  itemActivated->sortingOrder = kActivatedOrder;
}

void DragDropCountingItem::OnPointerRelease(const engine::PointerEvent&) {
  isItem = false;
  isTouched = false;
  engine::RigidBody2D& body = *GetComponent<engine::RigidBody2D>();
  // Ends the dynamic state that the drag set, so forces no longer move the item once it is let go.
  body.bodyType = engine::BodyType::Kinematic;
  if (isWinner) {
    const engine::Ref<engine::PolygonCollider2D> collider = GetComponent<engine::PolygonCollider2D>();
    if (!collider) throw engine::MissingReferenceError("the counted item '" + Object().Path() + "' has no PolygonCollider2D to remove");
    // Without its collider a counted item can no longer be touched or picked up until it is
    // reloaded.
    GetWorld().Destroy(*collider);
  } else {
    item->SetEnabled(true);
    itemActivated->SetEnabled(false);
  }
  GetTransform().SetPosition(firstPosition);
  // A move the last drag asked for may still be waiting for the physics step, which would carry
  // the item off again; this one keeps it at its start.
  body.MovePosition({firstPosition.x, firstPosition.y});
}

// Restores looks, flags and collider but not the position, which the release has already set back.
// Clearing isWinner lets presses and drags through again, and clearing isProcessed makes the
// manager wait for this item anew.
void DragDropCountingItem::ReloadItem() {
  isWinner = false;
  isItem = false;
  item->SetEnabled(true);
  isProcessed = false;
  AddCollider();
}
