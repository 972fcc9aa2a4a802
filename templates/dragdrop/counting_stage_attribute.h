#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "templates/dragdrop/counting_game_manager.h"

/// A stage of the counting game with its sounds: the stage object's first four audio sources are
/// the instruction, winner, loser and counter sounds, and `counterAudio` holds the spoken
/// numbers, each for the count written at the same place in `counterAudioKey`. The instruction
/// plays once when the stage is first shown.
class DragDropCountingStageAttribute : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> counterAudio;
  std::vector<std::string> counterAudioKey;

  static engine::FieldList<DragDropCountingStageAttribute> ContentFields();

  /// The instruction over lowered music, which comes back when the instruction has ended.
  void PlayInstructionSound();
  /// Speaks `counter` over whatever the counter source plays; silent for a count without a clip.
  void PlayAudioCounter(int counter);
  /// Plays the sound; its length in seconds, 0 without a clip.
  float PlayAudioWinner();
  float PlayAudioLoser();

 protected:
  /// Throws for fewer than four audio sources, fewer keys than number clips or a key given twice.
  void OnStart() override;

 private:
  engine::Routine VolumeInstruction(float audioLength);

  std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioCounter;
  engine::Ref<engine::AudioSource> instructionSound;
  engine::Ref<engine::AudioSource> winnerSound;
  engine::Ref<engine::AudioSource> loserSound;
  engine::Ref<engine::AudioSource> counterSound;
  engine::Ref<DragDropCountingGameManager> gameManager;
};
