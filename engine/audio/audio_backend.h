#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/audio_clip.h"

namespace engine {

/// One sound being played: a clip from its start, at a volume (0..1), once or looping.
struct AudioVoice {
  std::uint64_t id = 0;  // unique in the world, never 0
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  bool loop = false;
};

/// Where sound goes: the window's audio device, or the headless recorder. A voice that is not
/// looping ends by itself when its clip ends; `Stop` may name a voice that already ended.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const AudioVoice& voice) = 0;
  virtual void Stop(std::uint64_t voice) = 0;
  virtual void SetVolume(std::uint64_t voice, float volume) = 0;
};

}  // namespace engine
