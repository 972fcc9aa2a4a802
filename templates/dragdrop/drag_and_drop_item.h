#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/math_types.h"
#include "engine/input/carryable.h"
#include "templates/dragdrop/drag_and_drop_collision.h"

namespace DragAndDrop {

/// The common base of draggable items: their worth, start position, sound and done flag. A tap
/// may carry one onto any space of its stage.
class DragAndDropItem : public DragAndDropCollision, public engine::Carryable {
 public:
  int Value = 0;
  engine::Vec2 InitialPosition;
  engine::Ref<engine::AudioSource> AudioSourceComponent;
  bool HasDone = false;

  static engine::FieldList<DragAndDropItem> ContentFields();

  std::optional<engine::Vec2> CarryTarget(engine::Vec2 worldPoint) const override;

 protected:
  /// Plays the item's clip from its start; its length in seconds, 0 without a clip.
  float PlayItemAudio();
  /// The space of this item's stage (a child of the stage's "Space", the item being a child of
  /// its "Item") whose own enabled collider contains the world point (x, y); none otherwise. A
  /// release can be judged by where it happens even before any contact has been reported.
  engine::Ref<engine::SceneObject> SpaceAt(engine::Vec2 worldPoint) const;
};

/// Replays `source`'s clip from its start and gives its length; 0 without a clip.
float ReplayClip(engine::AudioSource& source);

}  // namespace DragAndDrop
