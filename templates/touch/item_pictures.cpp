/*
 * Switches an item between its own picture and its chosen one by enabling and disabling two sprite
 * renderers. Take must run first, since it fills the references that the other methods use. Flip
 * works from the present state, so Choose and Restore belong in pairs, while Reset sets a fixed
 * state.
 */
#include "templates/touch/item_pictures.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace IntTouch {

void ItemPictures::Take(engine::SceneObject& object) {
  item = object.GetComponent<engine::SpriteRenderer>();
  itemActivated = object.ChildCount() > 0 ? object.ChildAt(0).GetComponent<engine::SpriteRenderer>()
                                          : engine::Ref<engine::SpriteRenderer>();
  if (item && item->sprite) {
    buttonCollider = object.GetComponent<engine::PolygonCollider2D>();
    if (!buttonCollider) buttonCollider = engine::Ref<engine::PolygonCollider2D>(&object.AddComponent<engine::PolygonCollider2D>());
  }
  itemActivated->SetEnabled(!itemActivated->IsEnabled());
}

void ItemPictures::Flip() {
  item->SetEnabled(!item->IsEnabled());
  itemActivated->SetEnabled(!itemActivated->IsEnabled());
}

void ItemPictures::SetColliderEnabled(bool enabled) {
  if (buttonCollider) buttonCollider->SetEnabled(enabled);
}

void ItemPictures::Choose() {
  SetColliderEnabled(false);
  Flip();
  engine::Transform& chosen = itemActivated->GetTransform();
  const engine::Vec3 scale = chosen.LocalScale();
  // A scale of 1 by 1 becomes 1.07 by 1.07, with z kept. The step is added to the present scale,
  // so it would build up without a Restore or Reset in between.
  chosen.SetLocalScale({scale.x + 0.07f, scale.y + 0.07f, scale.z});
}

void ItemPictures::Restore(engine::Vec3 size) {
  Flip();
  item->GetTransform().SetLocalScale(size);
  itemActivated->GetTransform().SetLocalScale(size);
  SetColliderEnabled(true);
}

// Gives the same result whether or not the item was chosen, which Restore cannot do because it
// flips.
void ItemPictures::Reset(engine::Vec3 size) {
  item->SetEnabled(true);
  itemActivated->SetEnabled(false);
  SetColliderEnabled(true);
  item->GetTransform().SetLocalScale(size);
  itemActivated->GetTransform().SetLocalScale(size);
}

}  // namespace IntTouch
