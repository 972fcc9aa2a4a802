/*
 * Plays a stage's instruction, result and number sounds from four audio sources on the stage
 * object, told apart by their order. Start-up resolves those sources and turns two parallel lists
 * into a map from decimal text to clip, which the number lookup then reads. Replaying the
 * instruction also starts a routine that holds the background volume down for the length of the
 * clip.
 */
#include "templates/dragdrop/counting_stage_attribute.h"

#include <stdexcept>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/dragdrop/counting_game_manager.h"

engine::FieldList<DragDropCountingStageAttribute> DragDropCountingStageAttribute::ContentFields() {
  return {{"counterAudio", &DragDropCountingStageAttribute::counterAudio, "the spoken numbers"},
          {"counterAudioKey", &DragDropCountingStageAttribute::counterAudioKey,
           "the count each clip of counterAudio speaks, at the same place, in decimal (\"3\")"}};
}

namespace {

engine::Ref<engine::AudioSource> SourceAt(const engine::SceneObject& stage, int index) {
  return engine::Ref<engine::AudioSource>(stage.GetComponentAt<engine::AudioSource>(index));
}

// Returns the length without waiting for the sound to end; without a clip nothing is played.
float PlayLength(engine::AudioSource& source) {
  if (!source.clip) return 0;
  source.Play();
  return static_cast<float>(source.ClipLength());
}

}  // namespace

void DragDropCountingStageAttribute::OnStart() {
  const engine::SceneObject& stage = Object();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? manager->GetComponent<DragDropCountingGameManager>() : engine::Ref<DragDropCountingGameManager>();
  instructionSound = SourceAt(stage, 0);
  winnerSound = SourceAt(stage, 1);
  loserSound = SourceAt(stage, 2);
  counterSound = SourceAt(stage, 3);
  for (std::size_t i = 0; i < counterAudio.size(); ++i) {
    // Surplus keys are ignored: 3 clips with 5 keys leave the last two keys unused, while 5 clips
    // with 3 keys throw at the fourth clip.
    if (i >= counterAudioKey.size()) {
      throw engine::IndexError("counterAudio has " + std::to_string(counterAudio.size()) + " clips but counterAudioKey only " +
                               std::to_string(counterAudioKey.size()) + " keys");
    }
    // emplace refuses a key that is already present, which is how duplicates are noticed.
    if (!audioCounter.emplace(counterAudioKey[i], counterAudio[i]).second) {
      throw std::invalid_argument("counterAudioKey holds \"" + counterAudioKey[i] + "\" twice");
    }
  }
  // Started directly, so this first playing leaves the background volume alone.
  if (instructionSound->clip) {
    instructionSound->loop = false;
    instructionSound->Play();
  }
  winnerSound->playOnStart = false;
  winnerSound->loop = false;
  loserSound->playOnStart = false;
  loserSound->loop = false;
}

void DragDropCountingStageAttribute::PlayInstructionSound() {
  gameManager->LowerBackgroundVolume();
  if (!instructionSound->clip) return;
  instructionSound->loop = false;
  instructionSound->Play();
  StartRoutine(VolumeInstruction(static_cast<float>(instructionSound->ClipLength())));
}

engine::Routine DragDropCountingStageAttribute::VolumeInstruction(float audioLength) {
  co_await engine::WaitSeconds(audioLength);
  gameManager->NormalizeBackgroundVolume();
}

void DragDropCountingStageAttribute::PlayAudioCounter(int counter) {
  // The match is on text, so count 3 finds the key "3" but not "03".
  const auto found = audioCounter.find(std::to_string(counter));
  if (found == audioCounter.end() || !found->second) return;
  counterSound->PlayOneShot(found->second);
}

float DragDropCountingStageAttribute::PlayAudioWinner() { return PlayLength(*winnerSound); }

float DragDropCountingStageAttribute::PlayAudioLoser() { return PlayLength(*loserSound); }
