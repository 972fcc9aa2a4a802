#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/calculator/calculator_game_manager.h"
#include "engine/core/routine.h"

namespace calculator {


/// A stage's sounds, the first four audio sources of its object in this order: instruction,
/// winner, loser, optional. Each play returns the sound's length in seconds, 0 without a clip.
/// A stage with fewer than four sources fails its start with an `IndexError`.
class CalculatorStageAttribute : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> instructionAudio;
  engine::Ref<engine::AudioSource> winnerAudio;
  engine::Ref<engine::AudioSource> loserAudio;
  engine::Ref<engine::AudioSource> optionalAudio;
  engine::Ref<CalculatorGameManager> gameManager;


  /// Plays the instruction with the background music lowered until it ends.
  float PlayInstructionAudio();
  float PlayWinnerAudio();
  float PlayLoserAudio();

 protected:
  void OnStart() override;

 private:
  static float Replay(const engine::Ref<engine::AudioSource>& source);
  engine::Routine RestoreVolumeAfter(double seconds);
};

}  // namespace calculator
