#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/random_source.h"
#include "engine/core/routine.h"

namespace DragDropPuzzle {

class DragDropPuzzleGameManager;

/// A stage of the placing game and its sounds: its audio sources 1, 2, 4 and 5 in component order
/// (instruction, winner, correct, wrong; the third is not used), and the clips from which a right
/// or wrong drop's sound is picked at random.
class DragDropPuzzleStageAttribute : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> correctSounds;
  std::vector<std::shared_ptr<const engine::AudioClip>> wrongSounds;

  static engine::FieldList<DragDropPuzzleStageAttribute> ContentFields();

  /// The instruction, with the music lowered until it has played.
  void PlayInstructionSound();
  /// Lowers the music and plays the winner sound; its length, 1 s without a clip.
  float PlayWinnerSound();
  /// A correct clip picked at random, over the wrong sound; 1 s.
  float PlayCorrectSound();
  /// A wrong clip picked at random; 1 s.
  float PlayWrongSound();

 protected:
  void OnStart() override;

 private:
  engine::Routine VolumeInstruction(float audioLength);
  /// One of `clips` at random; none when there are none.
  std::shared_ptr<const engine::AudioClip> Pick(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips);
  DragDropPuzzleGameManager& Manager() const;

  engine::Ref<engine::AudioSource> m_instructionSound, m_winnerSound, m_correctSound, m_wrongSound;
  engine::RandomSource m_rand;
  engine::Ref<engine::Component> m_gameManager;
};

}  // namespace DragDropPuzzle
