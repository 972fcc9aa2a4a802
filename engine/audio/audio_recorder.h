#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// The headless audio backend: plays nothing and records every request, for tests and `run`.
class AudioRecorder final : public AudioBackend {
 public:
  enum class Kind { Start, Stop, Volume };
  struct Entry {
    Kind kind;
    std::uint64_t voice;
    std::string clip;  // the clip's path in its bundle; for Start only
    float volume;      // for Start and Volume
    bool loop;         // for Start only
  };

  void Start(const AudioVoice& voice) override;
  void Stop(std::uint64_t voice) override;
  void SetVolume(std::uint64_t voice, float volume) override;

  const std::vector<Entry>& Entries() const { return m_entries; }
  /// The clips started so far, in order.
  std::vector<std::string> StartedClips() const;
  void Clear() { m_entries.clear(); }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace engine
