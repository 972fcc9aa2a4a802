#pragma once

namespace engine {
class BundleValidator;
class ComponentRegistry;
}

namespace player {

/// Registers every component and data-asset class the player knows: the game classes of the
/// program's template families (templates/template_families.h), the launcher's and the samples'.
void RegisterContentTypes(engine::ComponentRegistry& registry);

/// Adds the template families' checks of their scene contracts to `player validate`.
void AddContentChecks(engine::BundleValidator& validator);

}  // namespace player
