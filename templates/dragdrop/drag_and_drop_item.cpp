#include "templates/dragdrop/drag_and_drop_item.h"

namespace DragAndDrop {

float ReplayClip(engine::AudioSource& source) {
  if (!source.clip) return 0;
  if (source.IsPlaying()) source.Stop();
  source.Play();
  return static_cast<float>(source.ClipLength());
}

engine::FieldList<DragAndDropItem> DragAndDropItem::ContentFields() {
  return {{"Value", &DragAndDropItem::Value, "the item's worth, added to counters and measured against capacities"}};
}

float DragAndDropItem::PlayItemAudio() { return ReplayClip(*AudioSourceComponent); }

}  // namespace DragAndDrop
