#pragma once

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace launcher {

/// Registers the launcher's component classes for content.
void RegisterLauncherComponents(engine::ComponentRegistry& registry);

/// The launcher scene shipped with the player (scene file text).
std::string_view LauncherSceneText();

}  // namespace launcher
