#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/tappable.h"
#include "engine/render/sprite_renderer.h"

namespace DragAndDropShuffle {

class ShuffleGameManager;

/// Puts every item of the active stage back into its starting slot when released; the stage's
/// swap count goes on. Pressed, it shows its "ActiveImage" look and plays its sound.
class ShuffleResetButton : public engine::Component, public engine::Tappable {
 protected:
  void OnStart() override;
  void OnPointerPress(const engine::PointerEvent& event) override;
  void OnPointerRelease(const engine::PointerEvent& event) override;

 private:
  engine::Ref<ShuffleGameManager> gameManagerScript;
  engine::Ref<engine::AudioSource> audioSourceComponent;
  engine::Ref<engine::SpriteRenderer> inactiveSprite;
  engine::Ref<engine::SpriteRenderer> activeSprite;
};

}  // namespace DragAndDropShuffle
