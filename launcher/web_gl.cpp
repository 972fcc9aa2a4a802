/*
 * Wraps the web page's functions as typed calls that all go through one lookup of the host bridge.
 * Required functions let a host error reach the caller, while the optional ones turn it into an
 * empty string.
 */
#include "launcher/web_gl.h"

#include "engine/core/host_bridge.h"
#include "engine/core/world.h"

namespace launcher {

namespace {

// Throws when the world has no host, so callers can use the reference without a null check.
engine::HostBridge& Page(engine::World& world) {
  engine::HostBridge* host = world.Host();
  if (!host) throw engine::HostError("there is no host page");
  return *host;
}

// Optional page functions: pages written before they existed play as they always did.
std::string OptionalPageString(engine::World& world, const char* function) {
  try {
    return Page(world).PageString(function);
  } catch (const engine::HostError&) {
    // Covers a missing host as well as a failing function, since both lookup and call sit inside
    // the try.
    return "";
  }
}

}  // namespace

std::string WebGL::UnityGetGameUrl(engine::World& world) { return Page(world).PageString("UnityGetGameUrl"); }
std::string WebGL::UnityGetGameDir(engine::World& world) { return Page(world).PageString("UnityGetGameDir"); }
std::string WebGL::UnityGetGameJson(engine::World& world) { return Page(world).PageString("UnityGetGameJson"); }
std::string WebGL::UnityGetGameType(engine::World& world) { return Page(world).PageString("UnityGetGameType"); }
std::int32_t WebGL::UnityGetTimeoutSeconds(engine::World& world) {
  return Page(world).PageInt("UnityGetTimeoutSeconds");
}
std::string WebGL::UnityGetAccessModes(engine::World& world) { return OptionalPageString(world, "UnityGetAccessModes"); }
std::string WebGL::UnityGetScanSeconds(engine::World& world) { return OptionalPageString(world, "UnityGetScanSeconds"); }
// Throws without a host page, so callers that must not fail have to catch it.
void WebGL::OnUnityEvent(engine::World& world, std::string_view contract) { Page(world).PageEvent(contract); }

}  // namespace launcher
