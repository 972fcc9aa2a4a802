#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The platform the player runs as; host calls and platform checks branch on it.
enum class RuntimePlatform { Android, WebGL, Other };

/// "Android", "WebGL" or "Other".
const char* RuntimePlatformName(RuntimePlatform platform);

/// Reads a command-line platform name, ignoring case: "android", "web" or "webgl", "none" or
/// "other"; anything else is nullopt.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);

}  // namespace engine
