#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "templates/dragdrop/drag_and_drop_collision.h"

namespace DragAndDrop {

/// The common base of the spaces items are dropped into.
class DragAndDropSpace : public DragAndDropCollision {
 public:
  bool HasDone = false;


  /// Plays the space's clip from its start; its length in seconds, 0 without a clip.
  float PlaySpaceAudio();

 protected:
  engine::Ref<engine::AudioSource> AudioSourceComponent;
};

}  // namespace DragAndDrop
