/*
 * Plays the four sounds of a stage, picked by position among the object's audio sources. The play
 * methods share Replay, which starts the sound and returns at once with its length.
 */
#include "framework/stage_attribute.h"

namespace framework {

void StageAttribute::OnStart() {
  m_instructionAudio = Object().GetComponentAt<engine::AudioSource>(0);
  m_winnerAudio = Object().GetComponentAt<engine::AudioSource>(1);
  m_correctSound = Object().GetComponentAt<engine::AudioSource>(2);
  m_wrongSound = Object().GetComponentAt<engine::AudioSource>(3);
}

// A sound that is already playing starts again from the beginning. With noLoop the source's loop
// flag is cleared and stays cleared; instruction and winner sounds keep theirs.
float StageAttribute::Replay(engine::Ref<engine::AudioSource>& source, bool noLoop) {
  engine::AudioSource& audio = *source;
  if (!audio.clip) return 0;
  if (audio.IsPlaying()) audio.Stop();
  if (noLoop) audio.loop = false;
  audio.Play();
  return static_cast<float>(audio.ClipLength());
}

float StageAttribute::PlayInstructionAudio() { return Replay(m_instructionAudio, false); }
float StageAttribute::PlayWinnerAudio() { return Replay(m_winnerAudio, false); }
float StageAttribute::PlayCorrectSound() { return Replay(m_correctSound, true); }
float StageAttribute::PlayWrongSound() { return Replay(m_wrongSound, true); }

void StageAttribute::StopSound() {
  // Covers all audio sources on the object, including those beyond the first four.
  for (const auto& source : Object().GetComponents<engine::AudioSource>()) {
    if (source->clip && source->IsPlaying()) source->Stop();
  }
}

}  // namespace framework
