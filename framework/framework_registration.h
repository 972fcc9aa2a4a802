#pragma once

namespace engine {
class ComponentRegistry;
}

namespace framework {

/// Registers the framework's component classes for content; template classes derive from them.
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace framework
