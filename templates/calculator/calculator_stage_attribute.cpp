/*
 * Plays a stage's sounds from the start and reports their lengths. OnStart collects the audio
 * sources by position and the game manager, so it must run before any play method, which
 * dereferences those sources unchecked. The instruction also ducks the game manager's volume, and
 * a routine raises it again after the clip's length.
 */
#include "templates/calculator/calculator_stage_attribute.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/key_binding.h"

namespace calculator {

void CalculatorStageAttribute::OnStart() {
  instructionAudio = Object().GetComponentAt<engine::AudioSource>(0);
  winnerAudio = Object().GetComponentAt<engine::AudioSource>(1);
  loserAudio = Object().GetComponentAt<engine::AudioSource>(2);
  optionalAudio = Object().GetComponentAt<engine::AudioSource>(3);
  gameManager = FindCalculatorGameManager(GetWorld());
}

float CalculatorStageAttribute::Replay(const engine::Ref<engine::AudioSource>& source) {
  engine::AudioSource& audio = *source;
  if (!audio.clip) return 0;
  if (audio.IsPlaying()) audio.Stop();
  audio.Play();
  return static_cast<float>(audio.ClipLength());
}

float CalculatorStageAttribute::PlayInstructionAudio() {
  engine::AudioSource& audio = *instructionAudio;
  // Replay tests the clip too, but a stage without one must return before the volume is touched.
  if (!audio.clip) return 0;
  if (gameManager) gameManager->LowerVolume();
  const float length = Replay(instructionAudio);
  StartRoutine(RestoreVolumeAfter(length));
  return length;
}

engine::Routine CalculatorStageAttribute::RestoreVolumeAfter(double seconds) {
  co_await engine::WaitSeconds(seconds);
  if (gameManager) gameManager->NormalVolume();
}

float CalculatorStageAttribute::PlayWinnerAudio() { return Replay(winnerAudio); }
float CalculatorStageAttribute::PlayLoserAudio() { return Replay(loserAudio); }

}  // namespace calculator
