#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the drawing classes (the camera, so far) with their content fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
