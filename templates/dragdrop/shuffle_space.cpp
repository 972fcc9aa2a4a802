/*
 * Keeps the link between a slot and its item, and places the item on the slot. Starting and
 * resetting both look the item up by initialItem, while a swap exchanges the items of two slots
 * and updates the links on both sides. Contacts with an item from another slot highlight this
 * slot's own item and record it in the game manager's hoveredSpace; the end of the contact undoes
 * both.
 */
#include "templates/dragdrop/shuffle_space.h"

#include <algorithm>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "templates/dragdrop/shuffle_game_manager.h"
#include "templates/dragdrop/shuffle_item.h"

namespace DragAndDropShuffle {

engine::FieldList<ShuffleSpace> ShuffleSpace::ContentFields() {
  return {{"correctItem", &ShuffleSpace::correctItem, "the ItemType that belongs in this slot"},
          {"initialItem", &ShuffleSpace::initialItem, "the ItemType this slot holds at the start and after a reset"}};
}

void ShuffleSpace::OnStart() {
  engine::World& world = GetWorld();
  gmScript = world.Find("GameManager")->GetComponent<ShuffleGameManager>();
  // The game manager switches only the polygon collider, so a circle collider left here would
  // still react to items while the slots are locked.
  if (const engine::Ref<engine::CircleCollider2D> circle = GetComponent<engine::CircleCollider2D>()) world.Destroy(*circle);
  GetComponent<engine::RigidBody2D>()->SetRotation(0);
  AudioSourceComponent = GetComponent<engine::AudioSource>();
  GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  ResetSpace();
}

// Sets only this slot's side, so a reset has to run over all slots of the stage. If two slots have
// swapped a and b, resetting the first gives it a again while the second still names a until its
// own turn.
void ShuffleSpace::ResetSpace() {
  currentItem.Reset();
  const engine::SceneObject& items = *Object().Parent()->Parent()->FindChild("Item");
  for (const engine::Ref<ShuffleItem>& item : items.GetComponentsInChildren<ShuffleItem>()) {
    if (item->ItemType == initialItem) {
      currentItem = item;
      break;
    }
  }
  if (!currentItem) {
    throw engine::MissingReferenceError(Object().Path() + ": no item of type \"" + initialItem + "\" (its initialItem) in its stage");
  }
  RepositionItem();
  currentItem->currentSpace = *this;
}

void ShuffleSpace::RepositionItem() {
  if (!currentItem) throw engine::MissingReferenceError(Object().Path() + " holds no item");
  ShuffleItem& item = *currentItem;
  const engine::Vec3 position = GetTransform().Position();
  item.GetTransform().SetPosition(position);
  // A body moved by the pointer must not be carried on by a physics move still pending from the
  // last drag: the item would end up under the pointer, away from every slot.
  if (const engine::Ref<engine::RigidBody2D> body = item.GetComponent<engine::RigidBody2D>()) {
    body->SetVelocity({0, 0});
    if (body->bodyType != engine::BodyType::Static) body->MovePosition({position.x, position.y});
  }
  item.RemoveHighlightItem();
}

void ShuffleSpace::SwitchItem(ShuffleSpace& otherSpace) {
  // Kept because the next line overwrites currentItem. Both slots must hold an item, and each
  // RepositionItem has to follow its slot's new currentItem, as it moves whatever the slot holds
  // then.
  const engine::Ref<ShuffleItem> former = currentItem;
  currentItem = otherSpace.currentItem;
  currentItem->SwitchSpace(*this);
  RepositionItem();
  otherSpace.currentItem = former;
  former->SwitchSpace(otherSpace);
  otherSpace.RepositionItem();
}

void ShuffleSpace::PlaySpaceAudio() { AudioSourceComponent->Play(); }

// Compares the objects, not their ItemType, so a second item of the same type still counts as a
// foreign one.
bool ShuffleSpace::HoldsItem(const engine::SceneObject& object) const {
  return currentItem && &currentItem->Object() == &object;
}

void ShuffleSpace::OnContactBegin(engine::SceneObject& other) {
  // A held item starts out on its own slot, and that contact must not mark the slot as a swap
  // target.
  if (HoldsItem(other)) return;
  ShuffleItem& item = *currentItem;
  item.HighlightItem();
  gmScript->hoveredSpace.push_back(item.Object());
}

void ShuffleSpace::OnContactEnd(engine::SceneObject& other) {
  if (HoldsItem(other)) return;
  ShuffleItem& item = *currentItem;
  item.RemoveHighlightItem();
  std::vector<engine::Ref<engine::SceneObject>>& hovered = gmScript->hoveredSpace;
  const auto found = std::find_if(hovered.begin(), hovered.end(), [&](const auto& entry) { return entry.Get() == &item.Object(); });
  // The entry may be gone already, since a swap clears the whole list before the contact ends.
  if (found != hovered.end()) hovered.erase(found);
}

}  // namespace DragAndDropShuffle
