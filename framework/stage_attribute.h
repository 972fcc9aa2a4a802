#pragma once

#include "engine/audio/audio_source.h"
#include "framework/game_manager_component.h"

namespace framework {

/// A stage's four sounds, taken at start from its object's audio sources in component order:
/// instruction, winner, correct, wrong. Each play returns the sound's length in seconds (0 without
/// a clip) so that the template can wait for it. As a game manager component it also runs the
/// progression bar's step while its stage is active.
class StageAttribute : public GameManager::GameManagerComponent {
 public:

  float PlayInstructionAudio();
  float PlayWinnerAudio();
  float PlayCorrectSound();
  float PlayWrongSound();
  /// Stops every playing audio source of the stage object that has a clip.
  void StopSound();

 protected:
  void OnStart() override;

 private:
  static float Replay(engine::Ref<engine::AudioSource>& source, bool noLoop);

  engine::Ref<engine::AudioSource> m_instructionAudio;
  engine::Ref<engine::AudioSource> m_winnerAudio;
  engine::Ref<engine::AudioSource> m_correctSound;
  engine::Ref<engine::AudioSource> m_wrongSound;
};

}  // namespace framework
