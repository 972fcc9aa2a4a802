/*
 * Handles the reset button: a press changes its look and restarts its sound, and the release
 * restores the look and asks the game manager for the reset, which it ignores while a won stage
 * waits to advance.
 */
#include "templates/dragdrop/shuffle_reset_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/dragdrop/shuffle_game_manager.h"

namespace DragAndDropShuffle {

void ShuffleResetButton::OnStart() {
  gameManagerScript = GetWorld().Find("GameManager")->GetComponent<ShuffleGameManager>();
  audioSourceComponent = GetComponent<engine::AudioSource>();
  inactiveSprite = GetComponent<engine::SpriteRenderer>();
  activeSprite = Object().FindChild("ActiveImage")->GetComponent<engine::SpriteRenderer>();
}

void ShuffleResetButton::OnPointerPress(const engine::PointerEvent&) {
  // Without a picture in "ActiveImage" the normal sprite stays on, since switching would leave the
  // pressed button invisible.
  if (activeSprite->sprite) {
    activeSprite->SetEnabled(true);
    inactiveSprite->SetEnabled(false);
  }
  engine::AudioSource& sound = *audioSourceComponent;
  if (sound.clip) {
    sound.Stop();
    sound.Play();
  }
}

void ShuffleResetButton::OnPointerRelease(const engine::PointerEvent&) {
  inactiveSprite->SetEnabled(true);
  activeSprite->SetEnabled(false);
  gameManagerScript->ResetAllSpaces();
}

}  // namespace DragAndDropShuffle
