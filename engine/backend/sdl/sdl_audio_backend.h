#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {
class LogStream;
}

namespace engine::sdl {

/// Sound through SDL_mixer: each voice plays on a mixer channel of its own, at its volume, once
/// or looping. Clips are decoded from their files (WAV or OGG) on first play and kept. A clip
/// that does not decode is logged once and stays silent.
class SdlAudioBackend final : public AudioBackend {
 public:
  /// Opens the audio device; null with `error` set when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(LogStream& log, std::string& error);
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
  ~SdlAudioBackend() override;

  void Start(const AudioVoice& voice) override;
  void Stop(std::uint64_t voice) override;
  void SetVolume(std::uint64_t voice, float volume) override;

 private:
  explicit SdlAudioBackend(LogStream& log);
  Mix_Chunk* Chunk(const AudioClip& clip);
  /// The channel playing `voice`, or -1 when it ended or was replaced.
  int ChannelOf(std::uint64_t voice) const;

  LogStream& m_log;
  std::map<std::string, Mix_Chunk*> m_chunks;  // by file; null for files that do not decode
  std::vector<std::uint64_t> m_channelVoice;   // the voice each channel was last given
};

}  // namespace engine::sdl
