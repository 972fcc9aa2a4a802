/*
 * Plays the engine's voices on SDL_mixer channels. Open starts SDL audio and the mixer, on a
 * silent driver if the machine has no sound, and the destructor takes both down again. Start finds
 * a free channel for a voice and notes the voice's id in m_channelVoice; Stop and SetVolume find
 * the channel again through that id. Decoded clips stay in m_chunks until the backend goes.
 */
#include "engine/backend/sdl/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log_stream.h"

namespace engine::sdl {

namespace {
constexpr int kChannels = 32;

// Rounds to the mixer's scale, whose top is 128: 0.5 gives 64, and anything above 1 gives 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME) + 0.5f);
}

// A machine with no sound card and no sound server (a container, a build machine): SDL would try
// ALSA, whose library prints a screenful of errors before SDL gives up.
bool HasNoSoundAtAll() {
  // With an error code, exists() does not throw; a path that cannot be checked counts as absent.
  std::error_code ignored;
  // Either variable names a driver or server to use, so sound is tried even without a local card.
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
  if (std::filesystem::exists("/dev/snd", ignored)) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return true;
  const std::filesystem::path folder(runtime);
  return !std::filesystem::exists(folder / "pulse" / "native", ignored) &&
         !std::filesystem::exists(folder / "pipewire-0", ignored);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(LogStream& log, std::string& error) {
  if (HasNoSoundAtAll()) {
    log.Warning("audio: no sound card or sound server here; playing silent");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(log));
}

SdlAudioBackend::SdlAudioBackend(LogStream& log) : m_log(log), m_channelVoice(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops before the chunks it reads from are freed.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : m_chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
  const std::string file = clip.File().string();
  // A stored null counts as found, so a file that failed is neither read nor logged again.
  if (const auto found = m_chunks.find(file); found != m_chunks.end()) return found->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) m_log.Error("audio: cannot play " + clip.Path() + ": " + Mix_GetError());
  m_chunks[file] = chunk;
  return chunk;
}

int SdlAudioBackend::ChannelOf(std::uint64_t voice) const {
  for (std::size_t channel = 0; channel < m_channelVoice.size(); ++channel) {
    // A channel keeps its last voice's id after the sound ends, so the id counts only while the
    // channel plays.
    if (m_channelVoice[channel] == voice && Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
  }
  return -1;
}

void SdlAudioBackend::Start(const AudioVoice& voice) {
  if (!voice.clip) return;
  Mix_Chunk* chunk = Chunk(*voice.clip);
  if (!chunk) return;
  // The volume goes first, so the sound never starts loud.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: this sound is dropped
  // A mixer channel keeps the volume of its previous sound, so each start sets it anew.
  Mix_Volume(channel, MixerVolume(voice.volume));
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) return;
  m_channelVoice[static_cast<std::size_t>(channel)] = voice.id;
}

void SdlAudioBackend::Stop(std::uint64_t voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(std::uint64_t voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace engine::sdl
