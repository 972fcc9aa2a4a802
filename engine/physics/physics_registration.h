#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the body and collider classes with their content fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
