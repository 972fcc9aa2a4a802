/*
 * Adds the audio source to the registry that the caller passes in.
 */
#include "engine/audio/audio_registration.h"

#include "engine/audio/audio_source.h"
#include "engine/content/component_registry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>(); }

}  // namespace engine
