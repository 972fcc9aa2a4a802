#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/random_source.h"

namespace roulette {

class RouletteGameManager;

/// A roulette stage's sounds: its first four audio sources (instruction, winner, correct, wrong)
/// and the clips from which a right or wrong wheel's sound is picked at random.
class RouletteStageAttribute : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> correctSounds;
  std::vector<std::shared_ptr<const engine::AudioClip>> wrongSounds;
  engine::Ref<engine::AudioSource> instructionAudio, winnerAudio, correctSound, wrongSound;
  engine::RandomSource rand;

  static engine::FieldList<RouletteStageAttribute> ContentFields();

  /// Plays the instruction with the music lowered until it ends; its length in seconds (0 without
  /// a clip).
  float PlayInstructionAudio();
  float PlayWinnerAudio();
  float PlayCorrectSound();
  float PlayWrongSound();

 protected:
  void OnStart() override;

 private:
  float PlayRandom(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, engine::AudioSource& source);
  engine::Routine RestoreVolumeAfter(float seconds);
  RouletteGameManager* Manager() const;
};

}  // namespace roulette
