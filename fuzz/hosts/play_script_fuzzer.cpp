// Play scripts: any text must parse or be refused with ScriptError, and a parsed script must play
// on an empty world within its time bound, however many frames its steps ask for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/world.h"
#include "hosts/script/play_script.h"
#include "hosts/script/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hosts::PlayScript script;
  try {
    script = hosts::PlayScript::Parse(text);
  } catch (const hosts::ScriptError&) {
    return 0;
  }
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  hosts::ScriptRunner::Hooks hooks;
  hooks.step = [&] { world.Step(); };
  hooks.ready = [] { return true; };
  hosts::ScriptRunner runner(world, std::move(script), hooks);
  constexpr double kBound = 0.25;
  runner.Run(kBound);
  // A step may end one frame late, never more.
  if (world.GetTime().time > kBound + 0.1) std::abort();
  return 0;
}
