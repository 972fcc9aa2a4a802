// Media decoders: any file is tried as a PNG picture (header, then pixels) and as a sound (WAV
// through libsndfile, OGG through vorbisfile). Each must load or be refused with an error; a
// crash, a sanitizer report or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/audio_clip.h"
#include "engine/content/texture.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder scratch("media_fuzzer");
  const auto file = scratch.Write("media", std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
  if (const auto texture = engine::Texture::Open("media", file, error)) {
    if (!texture->Decode(error) && error.empty()) std::abort();
    if (texture->Decode(error) &&
        texture->Pixels().size() != static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()) * 4) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }
  error.clear();
  if (const auto clip = engine::AudioClip::Open("media", file, error)) {
    if (clip->SampleRate() <= 0 || clip->Channels() <= 0 || clip->Frames() < 0) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
