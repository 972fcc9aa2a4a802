/*
 * Forwards intent reads and activity calls to the world's host bridge. They all go through
 * GetCurrentActivity, so a world without a host raises HostError before anything is forwarded, and
 * the forwarding methods need no null check of their own.
 */
#include "launcher/android.h"

#include "engine/core/world.h"

namespace launcher::AndroidHelper {

engine::HostBridge& Android::GetCurrentActivity(engine::World& world) {
  engine::HostBridge* host = world.Host();
  if (!host) throw engine::HostError("there is no current host activity");
  return *host;
}

std::optional<std::string> Android::AndroidGetIntentStringExtra(engine::World& world, std::string_view key) {
  return GetCurrentActivity(world).IntentStringExtra(key);
}

std::int32_t Android::AndroidGetIntentIntExtra(engine::World& world, std::string_view key, std::int32_t defaultVal) {
  return GetCurrentActivity(world).IntentIntExtra(key, defaultVal);
}

void Android::Call(engine::World& world, std::string_view method, const std::vector<engine::HostArg>& args) {
  GetCurrentActivity(world).CallActivity(method, args);
}

}  // namespace launcher::AndroidHelper
