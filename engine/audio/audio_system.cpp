#include "engine/audio/audio_system.h"

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem& AudioSystem::Of(World& world) {
  if (AudioSystem* existing = world.GetSystem<AudioSystem>()) return *existing;
  return world.AddSystem(std::make_unique<AudioSystem>());
}

AudioSystem::AudioSystem() : m_backend(std::make_unique<AudioRecorder>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend) m_backend = std::move(backend);
}

void AudioSystem::LateFrame(World& world) {
  // Sources that are not live never play, so the live ones are all there is to update.
  for (AudioSource& source : world.Live<AudioSource>()) source.SyncVolume();
}

}  // namespace engine
