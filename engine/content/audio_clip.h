#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/asset.h"

namespace engine {

/// A sound file of a bundle (WAV or OGG/Vorbis). Its exact length is known from the file when it
/// loads; the samples are decoded by the audio layer when it plays.
class AudioClip final : public Asset {
 public:
  /// Reads the file's format; null with `error` set when it is missing or does not decode.
  static std::shared_ptr<AudioClip> Open(std::string path, const std::filesystem::path& file, std::string& error);

  AudioClip(std::string path, std::filesystem::path file, std::int64_t frames, int sampleRate, int channels);
  AssetKind Kind() const override { return AssetKind::AudioClip; }

  /// Seconds: sample frames divided by the sample rate.
  double Length() const { return static_cast<double>(m_frames) / m_sampleRate; }
  std::int64_t Frames() const { return m_frames; }
  /// Frames per second.
  int SampleRate() const { return m_sampleRate; }
  int Channels() const { return m_channels; }
  const std::filesystem::path& File() const { return m_file; }

 private:
  std::filesystem::path m_file;
  std::int64_t m_frames;
  int m_sampleRate;
  int m_channels;
};

}  // namespace engine
