/*
 * Keeps a bucket's fill and switches its looks and colliders between open and full. `BucketItem`
 * asks `FindAllowedItems` for an open quota, tests the capacity against `counterHolder`, and after
 * accepting calls `CheckSpaceCompletion`, which counts the item and may mark the bucket full. Two
 * totals run side by side: `counterHolder` counts up from 0 in both modes, while `m_counter` runs
 * up or down with the counting direction and decides fullness. `ReloadSpaceState` resets both and
 * reopens the bucket for another try.
 */
#include "templates/dragdrop/bucket_space.h"

#include <string>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/bucket_item.h"

namespace DragAndDropBucket {

engine::FieldList<BucketSpace> BucketSpace::ContentFields() {
  return {{"maximumItem", &BucketSpace::maximumItem, "capacity: the sum of item values that fills the bucket"},
          {"allowedItems", &BucketSpace::allowedItems, "item types allowed and their quotas; empty allows every type"}};
}

BucketGameManager& BucketSpace::GameManager() { return *m_gameManager; }

void BucketSpace::OnStart() {
  GetComponent<engine::RigidBody2D>()->SetRotation(0);
  AudioSourceComponent = GetComponent<engine::AudioSource>();
  m_gameManager = GetWorld().Find("GameManager")->GetComponent<BucketGameManager>();
  // Needs `m_gameManager`, which tells the counting direction.
  SetSpaceCounter();
  Object().FindChild("activeImage")->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  // Only the wall's picture is switched off; its collider is left alone until the bucket is full.
  Object().FindChild("Wall" + Object().name)->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
}

void BucketSpace::SetSpaceCounter() {
  // The counter starts at its value whether or not it is shown, so that a bucket under reverse
  // counting can reach 0 without a display.
  BucketGameManager& gameManager = GameManager();
  m_counter = gameManager.IsReverseCounting ? maximumItem : 0;
  if (!gameManager.UseSpaceCounter) return;
  m_counterSpace = Object().FindChild("Counter");
  ShowCounter();
}

// `m_counterSpace` is set only when the buckets show their counters, so callers test
// `UseSpaceCounter` first.
void BucketSpace::ShowCounter() { m_counterSpace->GetComponentInChildren<engine::Text>(true)->text = std::to_string(m_counter); }

AllowedItems* BucketSpace::FindAllowedItems(const std::string& itemType) {
  for (AllowedItems& record : allowedItems) {
    // A met record is passed over, so a second record of the same type takes over once the first
    // is closed.
    if (record.itemName == itemType && !record.countMaxAllowedItems()) return &record;
  }
  return nullptr;
}

bool BucketSpace::CheckAllowedItems(const std::string& itemType, int value) {
  AllowedItems* record = FindAllowedItems(itemType);
  // Also false for an empty list, although such a bucket allows every type.
  if (!record) return false;
  record->addCounter(value);
  return true;
}

float BucketSpace::CheckSpaceCompletion() {
  const float length = PlaySpaceAudio();
  const int value = itemCollide->GetComponent<BucketItem>()->Value;
  counterHolder += value;
  BucketGameManager& gameManager = GameManager();
  if (!gameManager.IsReverseCounting) {
    m_counter += value;
    // With a capacity of 5, values 2 and 3 take the counter through 0, 2, 5 here, or 5, 3, 0 in
    // reverse. Testing for equality is enough because `TryPlacement` accepts no item that would
    // lift the sum above the capacity.
    if (m_counter == maximumItem) MarkAsFull();
  } else {
    m_counter -= value;
    if (m_counter == 0) MarkAsFull();
  }
  if (gameManager.UseSpaceCounter) ShowCounter();
  return length;
}

void BucketSpace::MarkAsFull() {
  HasDone = true;
  const std::string wallName = "Wall" + Object().name;
  for (const auto& child : Object().Children()) {
    if (child->name == "backImage" || child->name == "frontImage") child->SetActive(false);
    if (child->name == wallName) child->GetComponent<engine::PolygonCollider2D>()->SetEnabled(false);
    if (child->name == "activeImage") child->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  }
  BucketGameManager& gameManager = GameManager();
  if (gameManager.UseSpaceCounter) Object().FindChild("Counter")->GetComponent<engine::Canvas>()->sortingOrder = 3;
  if (auto opening = GetComponent<engine::CircleCollider2D>()) opening->SetEnabled(false);
  // Comes last, so `HasDone` is already set when the space rule is checked.
  if (gameManager.CountBySpace) gameManager.CountSpaceCompletion();
}

void BucketSpace::MarkAsEmpty() {
  HasDone = false;
  m_counter = 0;
  counterHolder = 0;
  const std::string wallName = "Wall" + Object().name;
  for (const auto& child : Object().Children()) {
    if (child->name == "backImage" || child->name == "frontImage") child->SetActive(true);
    if (child->name == wallName) child->GetComponent<engine::PolygonCollider2D>()->SetEnabled(true);
    if (child->name == "activeImage") child->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  }
  if (auto opening = GetComponent<engine::CircleCollider2D>()) opening->SetEnabled(true);
  for (AllowedItems& record : allowedItems) record.resetCounter();
}

void BucketSpace::ReloadSpaceState() {
  MarkAsEmpty();
  // Has to follow `MarkAsEmpty`, which zeroes the counter even under reverse counting, where it
  // must start at `maximumItem`.
  SetSpaceCounter();
}

}  // namespace DragAndDropBucket
