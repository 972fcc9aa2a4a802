#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {
class LogStream;
}

namespace engine::web {

/// Sound through the page's Web Audio: each clip's file is decoded by the browser once, on its
/// first play, and each voice is a buffer source with a gain of its own. A voice started while its
/// clip still decodes begins when the decoding ends (unless stopped meanwhile); a clip that does
/// not decode is logged by the page once and stays silent. The page's autoplay rule may keep the
/// audio context suspended until the child first touches it.
class WebAudioBackend final : public AudioBackend {
 public:
  explicit WebAudioBackend(LogStream& log) : m_log(log) {}
  ~WebAudioBackend() override;

  void Start(const AudioVoice& voice) override;
  void Stop(std::uint64_t voice) override;
  void SetVolume(std::uint64_t voice, float volume) override;

 private:
  LogStream& m_log;
  std::set<std::string> m_loaded;  // files handed to the page
};

}  // namespace engine::web
