#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the audio classes (the audio source) with their content fields.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
