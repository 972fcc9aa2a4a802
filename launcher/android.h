#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/host_bridge.h"

namespace engine {
class World;
}

namespace launcher::AndroidHelper {

/// The Android host activity and its intent, reached through the world's host bridge.
class Android {
 public:
  /// The current host activity; throws `engine::HostError` when there is none.
  static engine::HostBridge& GetCurrentActivity(engine::World& world);
  /// The intent's string extra; nullopt when absent.
  static std::optional<std::string> AndroidGetIntentStringExtra(engine::World& world, std::string_view key);
  static std::int32_t AndroidGetIntentIntExtra(engine::World& world, std::string_view key, std::int32_t defaultVal);
  /// Calls a method of the current activity; bridge errors reach the caller.
  static void Call(engine::World& world, std::string_view method, const std::vector<engine::HostArg>& args = {});
};

}  // namespace launcher::AndroidHelper
