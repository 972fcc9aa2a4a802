/*
 * Keeps a log of requests: each backend call appends one entry, and StartedClips() later picks the
 * start entries from it in call order.
 */
#include "engine/audio/audio_recorder.h"

namespace engine {

void AudioRecorder::Start(const AudioVoice& voice) {
  // A voice without a clip is recorded with an empty path.
  const std::string clip = voice.clip ? voice.clip->Path() : std::string();
  m_entries.push_back({Kind::Start, voice.id, clip, voice.volume, voice.loop});
}

void AudioRecorder::Stop(std::uint64_t voice) { m_entries.push_back({Kind::Stop, voice, {}, 0, false}); }

void AudioRecorder::SetVolume(std::uint64_t voice, float volume) {
  m_entries.push_back({Kind::Volume, voice, {}, volume, false});
}

std::vector<std::string> AudioRecorder::StartedClips() const {
  std::vector<std::string> clips;
  for (const Entry& entry : m_entries) {
    if (entry.kind == Kind::Start) clips.push_back(entry.clip);
  }
  return clips;
}

}  // namespace engine
