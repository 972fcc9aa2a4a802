#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the drawing classes (camera, sprites, effects, animator) with their content fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
