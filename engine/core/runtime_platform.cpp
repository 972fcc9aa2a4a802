/*
 * Converts between platform values and text; each name written here is also accepted by the
 * parser, which knows the extra aliases "web" and "none".
 */
#include "engine/core/runtime_platform.h"

#include "engine/core/text_format.h"

namespace engine {

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::WebGL: return "WebGL";
    case RuntimePlatform::Other: return "Other";
  }
  // Reached only by a value that is none of the enumerators.
  return "Other";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
  if (EqualsIgnoreCase(text, "android")) return RuntimePlatform::Android;
  if (EqualsIgnoreCase(text, "web") || EqualsIgnoreCase(text, "webgl")) return RuntimePlatform::WebGL;
  if (EqualsIgnoreCase(text, "none") || EqualsIgnoreCase(text, "other")) return RuntimePlatform::Other;
  return std::nullopt;
}

}  // namespace engine
