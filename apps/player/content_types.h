#pragma once

namespace engine {
class ComponentRegistry;
}

namespace player {

/// Registers every component and data-asset class the player knows, each layer's in turn.
void RegisterContentTypes(engine::ComponentRegistry& registry);

}  // namespace player
