/*
 * Gives items their sound and finds the space under a world point. The search relies on the
 * hierarchy, in which items and spaces sit in sibling groups below one stage.
 */
#include "templates/dragdrop/drag_and_drop_item.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"

namespace DragAndDrop {

float ReplayClip(engine::AudioSource& source) {
  if (!source.clip) return 0;
  // Stopping first makes a clip that is still playing start again from its beginning.
  if (source.IsPlaying()) source.Stop();
  source.Play();
  return static_cast<float>(source.ClipLength());
}

engine::FieldList<DragAndDropItem> DragAndDropItem::ContentFields() {
  return {{"Value", &DragAndDropItem::Value, "the item's worth, added to counters and measured against capacities"}};
}

float DragAndDropItem::PlayItemAudio() { return ReplayClip(*AudioSourceComponent); }

engine::Ref<engine::SceneObject> DragAndDropItem::SpaceAt(engine::Vec2 worldPoint) const {
  const engine::Ref<engine::SceneObject> items = Object().Parent();
  const engine::Ref<engine::SceneObject> stage = items ? items->Parent() : engine::Ref<engine::SceneObject>();
  const engine::Ref<engine::SceneObject> spaces = stage ? stage->FindChild("Space") : engine::Ref<engine::SceneObject>();
  // An item outside such a hierarchy finds no space.
  if (!spaces) return {};
  for (const auto& space : spaces->Children()) {
    if (!space->ActiveInHierarchy()) continue;
    for (const auto& collider : space->GetComponents<engine::Collider2D>()) {
      // The first hit in child order wins where spaces overlap; inactive spaces and disabled
      // colliders are passed over.
      if (collider->IsEnabled() && collider->OverlapPoint(worldPoint)) return space;
    }
  }
  return {};
}

}  // namespace DragAndDrop
