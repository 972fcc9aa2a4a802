#include "engine/content/audio_clip.h"

#include <sndfile.h>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Open(std::string path, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
  if (sound == nullptr) {
    error = std::string("not a readable sound file (") + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  sf_close(sound);
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0) {
    error = "sound file has no samples";
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(path), file, info.frames, info.samplerate, info.channels);
}

AudioClip::AudioClip(std::string path, std::filesystem::path file, std::int64_t frames, int sampleRate, int channels)
    : Asset(std::move(path)), m_file(std::move(file)), m_frames(frames), m_sampleRate(sampleRate), m_channels(channels) {}

}  // namespace engine
