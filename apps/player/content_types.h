#pragma once

namespace engine {
class BundleValidator;
class ComponentRegistry;
}

namespace player {

/// Registers every component and data-asset class the player knows, each layer's in turn, then
/// those added with `AddContentTypes`.
void RegisterContentTypes(engine::ComponentRegistry& registry);

/// Adds the templates' checks of their scene contracts to `player validate`.
void AddContentChecks(engine::BundleValidator& validator);

/// Adds classes to every registry the program makes, after the player's own: a program built on
/// the player (a test build with its test template) calls this before any command runs.
void AddContentTypes(void (*registerTypes)(engine::ComponentRegistry&));

}  // namespace player
