/*
 * Reads a sound file's format without keeping its samples. Open checks that the file exists, gets
 * the two libraries, picks a reader by the file's first four bytes and accepts the result only
 * when its numbers make sense. Both readers fill the same SoundFormat and close what they opened
 * before returning, so a clip holds just a path and numbers, never an open handle.
 */
#include "engine/content/audio_clip.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/c_text.h"
#include "engine/core/shared_library.h"

namespace engine {

namespace {

// libsndfile and vorbisfile are opened at the first sound read: a game without sound never loads them.
#define PLAYER_SNDFILE_FUNCTIONS(X) X(sf_open) X(sf_close) X(sf_strerror)
#define PLAYER_VORBISFILE_FUNCTIONS(X) X(ov_fopen) X(ov_info) X(ov_seekable) X(ov_pcm_total) X(ov_clear)

struct SoundLibraries {
  PLAYER_SNDFILE_FUNCTIONS(PLAYER_FUNCTION_FIELD)
  PLAYER_VORBISFILE_FUNCTIONS(PLAYER_FUNCTION_FIELD)
};

/// Both libraries, opened once; null when one cannot be, with `why` saying why.
const SoundLibraries* Sound(std::string& why) {
  return LoadOnce<SoundLibraries>(
      [](SoundLibraries& functions, std::string& error) {
        return PLAYER_LOAD_LIBRARY("libsndfile.so.1", PLAYER_SNDFILE_FUNCTIONS) &&
               PLAYER_LOAD_LIBRARY("libvorbisfile.so.3", PLAYER_VORBISFILE_FUNCTIONS);
      },
      why);
}

// The defaults mean "not known" and are values Open refuses, so a reader that leaves a field unset
// cannot yield a clip.
struct SoundFormat {
  std::int64_t frames = -1;
  int sampleRate = 0;
  int channels = 0;
};

// Goes by content, not by file extension. A file that cannot be opened or has fewer than four
// bytes counts as not Ogg, so it goes to libsndfile and the error comes from there.
bool IsOgg(const std::filesystem::path& file) {
  char magic[4] = {};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) return false;
  const bool ogg = std::fread(magic, 1, sizeof magic, in) == sizeof magic && std::memcmp(magic, "OggS", 4) == 0;
  std::fclose(in);
  return ogg;
}

// libsndfile's Vorbis reader leaks what it allocated when a stream turns out malformed, and
// bundles come from outside; vorbisfile frees everything in ov_clear, on every path.
bool ReadOgg(const SoundLibraries& lib, const std::filesystem::path& file, SoundFormat& format, std::string& error) {
  OggVorbis_File vorbis;
  if (lib.ov_fopen(file.c_str(), &vorbis) != 0) {
    error = "not a readable sound file (not an Ogg Vorbis stream)";
    return false;
  }
  // Null leaves rate and channels at 0, which Open then refuses.
  const vorbis_info* info = lib.ov_info(&vorbis, -1);
  if (info != nullptr) {
    format.sampleRate = static_cast<int>(info->rate);
    format.channels = info->channels;
  }
  // Here -1 asks for the total over all logical streams in the file. That total is known only when
  // the stream can be sought; otherwise frames stays -1 and Open refuses the file.
  format.frames = lib.ov_seekable(&vorbis) ? static_cast<std::int64_t>(lib.ov_pcm_total(&vorbis, -1)) : -1;
  lib.ov_clear(&vorbis);
  return true;
}

bool ReadOther(const SoundLibraries& lib, const std::filesystem::path& file, SoundFormat& format, std::string& error) {
  SF_INFO info{};
  SNDFILE* sound = lib.sf_open(file.c_str(), SFM_READ, &info);
  if (sound == nullptr) {
    // There is no handle after a failed open, so null asks libsndfile for the error of that last
    // open.
    error = "not a readable sound file (" + CText(lib.sf_strerror(nullptr)) + ")";
    return false;
  }
  lib.sf_close(sound);
  format.frames = info.frames;
  format.sampleRate = info.samplerate;
  format.channels = info.channels;
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Open(std::string path, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "file not found";
    return nullptr;
  }
  SoundFormat format;
  const SoundLibraries* lib = Sound(error);
  if (!lib) return nullptr;
  if (!(IsOgg(file) ? ReadOgg(*lib, file, format, error) : ReadOther(*lib, file, format, error))) return nullptr;
  // A positive rate keeps Length() from dividing by zero: 44100 frames at 22050 per second give 2
  // seconds. The constructor checks nothing, so the rule holds only for clips made here.
  if (format.sampleRate <= 0 || format.channels <= 0 || format.frames < 0) {
    error = "sound file has no samples";
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(path), file, format.frames, format.sampleRate, format.channels);
}

AudioClip::AudioClip(std::string path, std::filesystem::path file, std::int64_t frames, int sampleRate, int channels)
    : Asset(std::move(path)), m_file(std::move(file)), m_frames(frames), m_sampleRate(sampleRate), m_channels(channels) {}

}  // namespace engine
