/*
 * Carries an item from press to release and decides whether a bucket takes it. Drag steps steer
 * the body towards the pointer, and either a drag step that touches a bucket or the release hands
 * that bucket to `TryPlacement`. An accepted item charges the quota, reports itself to the game
 * manager and then has the bucket count it; a refused one goes back to its start and counts as a
 * wrong answer. `HasDone`, `m_isTouched` and `m_isRefused` carry the state between these events,
 * so that one hold is judged at most once.
 */
#include "templates/dragdrop/bucket_item.h"

#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/bucket_space.h"
#include "templates/dragdrop/pointer_world_point.h"

namespace DragAndDropBucket {

using DragAndDrop::ParentIsNamed;

engine::FieldList<BucketItem> BucketItem::ContentFields() {
  return {{"itemType", &BucketItem::itemType, "the item's kind, matched against a bucket's allowed items"}};
}

void BucketItem::OnStart() {
  const engine::Vec3 position = GetTransform().Position();
  InitialPosition = {position.x, position.y};
  m_body = GetComponent<engine::RigidBody2D>();
  m_body->SetVelocity({0, 0});
  m_gameManager = GetWorld().Find("GameManager")->GetComponent<BucketGameManager>();
  AudioSourceComponent = GetComponent<engine::AudioSource>();
  Object().FindChild("ItemActive")->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
}

void BucketItem::ShowLook(bool own, bool active) {
  GetComponent<engine::SpriteRenderer>()->SetEnabled(own);
  Object().FindChild("ItemActive")->GetComponent<engine::SpriteRenderer>()->SetEnabled(active);
}

void BucketItem::ShowItem() { ShowLook(true, false); }

void BucketItem::OnPointerPress(const engine::PointerEvent&) {
  HasDone = false;
  m_isTouched = true;
  m_isRefused = false;
  ShowLook(false, true);
  PlayItemAudio();
  BucketGameManager& gameManager = *m_gameManager;
  if (GetSpace() && gameManager.UseGlobalCounter) gameManager.DecreaseGlobalCounter(Value);
}

void BucketItem::OnPointerDrag(const engine::PointerEvent& event) {
  // A placement or refusal in an earlier drag step has ended the hold, so the rest of the drag
  // does nothing.
  if (!m_isTouched) return;
  engine::RigidBody2D& body = *m_body;
  const engine::Vec2 pointer = DragAndDrop::PointerWorldPoint(GetWorld(), event.position);
  const engine::Vec3 position = GetTransform().Position();
  // The speed grows with the distance: a pointer 0.5 units to the right gives a velocity of 0.5 *
  // 40 = 20, which falls to 0 as the item arrives.
  body.SetVelocity({(pointer.x - position.x) * dragSpeed, (pointer.y - position.y) * dragSpeed});
  if (!CollidingItem) return;
  engine::SceneObject& touched = *CollidingItem;
  if (ParentIsNamed(touched, "Space")) {
    TryPlacement(*touched.GetComponent<BucketSpace>());
    return;
  }
  const engine::Ref<engine::SceneObject> parent = touched.Parent();
  // A bucket named `Red` has its wall in a child named `WallRed`; `BucketSpace` builds the same
  // name.
  if (parent && touched.name == "Wall" + parent->name) {
    body.bodyType = engine::BodyType::Dynamic;  // the wall pushes the item back
    return;
  }
  if (!IsCollided) body.bodyType = engine::BodyType::Kinematic;
  if (ParentIsNamed(touched, "Item")) body.bodyType = engine::BodyType::Kinematic;
}

void BucketItem::TryPlacement(BucketSpace& bucket) {
  // Set before the verdict because `CheckSpaceCompletion` reads the item's value through it.
  bucket.itemCollide = Object();
  ShowLook(false, false);
  // The quota is charged only once the item is accepted, so a refused item uses none of it.
  AllowedItems* quota = bucket.FindAllowedItems(itemType);
  // A null quota alone does not refuse the item: an empty list takes every type, so only a list
  // without an open record refuses.
  if (quota || bucket.allowedItems.empty()) {
    m_counterHolder = bucket.counterHolder + Value;
    // A bucket of 5 that holds 3 takes a value of 2 (3 + 2 = 5) and refuses a value of 3 (6).
    if (m_counterHolder <= bucket.maximumItem) {
      if (quota) quota->addCounter(Value);
      // The item is done, and under the item rule the stage is checked, before the bucket adds the
      // value to its own counters.
      ItemCompleted();
      bucket.CheckSpaceCompletion();
      return;
    }
  }
  ResponseWrongState();
}

void BucketItem::ItemCompleted() {
  HasDone = true;
  GetComponent<engine::PolygonCollider2D>()->SetEnabled(false);
  ReloadItemState();
  // Has to follow `ReloadItemState`, which makes the body kinematic.
  m_body->bodyType = engine::BodyType::Static;
  ShowLook(false, false);
  BucketGameManager& gameManager = *m_gameManager;
  if (gameManager.UseGlobalCounter) gameManager.IncreaseGlobalCounter(Value);
  if (gameManager.CountByItem) gameManager.CountItemCompletion();
}

void BucketItem::ResponseWrongState() {
  HasDone = false;
  // Lasts until the next press, so the release that ends this hold finds no bucket and only brings
  // the item's look back.
  m_isRefused = true;
  ReloadItemState();
  CollidingItem.Reset();
  BucketGameManager& gameManager = *m_gameManager;
  gameManager.ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWrongSound();
  gameManager.SetStageAssestmentToFalse();
  gameManager.AddFalseCount();
}

void BucketItem::ReloadItemState() {
  engine::RigidBody2D& body = *m_body;
  body.bodyType = engine::BodyType::Kinematic;
  body.SetVelocity({0, 0});
  GetTransform().SetPosition({InitialPosition.x, InitialPosition.y, 0});
  m_isTouched = false;
}

void BucketItem::OnPointerRelease(const engine::PointerEvent& event) {
  m_isTouched = false;
  if (HasDone) return;
  // The release decides the drop, however fast the drag and however briefly the item rested on
  // a bucket: the drag step may not have run since it arrived, or the item may still trail the
  // pointer. Nothing keeps its drag velocity.
  m_body->SetVelocity({0, 0});
  const engine::Ref<engine::SceneObject> bucket = BucketReleasedOver(event);
  if (bucket) {
    TryPlacement(*bucket->GetComponent<BucketSpace>());
    // A refusal leaves both looks hidden, as `TryPlacement` switched them off, so the item is
    // shown again here.
    if (!HasDone) ShowItem();
    return;
  }
  m_body->bodyType = engine::BodyType::Kinematic;
  GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  Object().ChildAt(0).GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  ReloadItemState();
}

engine::Ref<engine::SceneObject> BucketItem::BucketReleasedOver(const engine::PointerEvent& event) const {
  if (m_isRefused) return {};  // judged already during this hold
  if (const engine::Ref<engine::SceneObject> touched = GetSpace()) return touched;
  if (const auto under = BucketAt(DragAndDrop::PointerWorldPoint(GetWorld(), event.position))) return under;
  const engine::Vec3 position = GetTransform().Position();
  return BucketAt({position.x, position.y});
}

engine::Ref<engine::SceneObject> BucketItem::BucketAt(engine::Vec2 worldPoint) const {
  const engine::Ref<engine::SceneObject> space = SpaceAt(worldPoint);
  return space && space->GetComponent<BucketSpace>() ? space : engine::Ref<engine::SceneObject>();
}

}  // namespace DragAndDropBucket
