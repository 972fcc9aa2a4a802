#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/world_system.h"

namespace engine {

class World;

/// The sound output of one world: the backend every audio source plays through (the headless
/// recorder until the program sets another). At the end of each frame it passes volume changes
/// of playing sources to the backend.
class AudioSystem final : public WorldSystem {
 public:
  /// The world's audio; added when the world has none yet.
  static AudioSystem& Of(World& world);

  AudioSystem();
  const char* Name() const override { return "Audio"; }
  void LateFrame(World& world) override;

  AudioBackend& Backend() { return *m_backend; }
  /// Replaces the backend; voices already playing stay with the old one and are forgotten.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// A new voice id, never 0.
  std::uint64_t NextVoiceId() { return ++m_lastVoice; }

 private:
  std::unique_ptr<AudioBackend> m_backend;
  std::uint64_t m_lastVoice = 0;
};

}  // namespace engine
