// `player play` without linking the window: the module next to the program is loaded when a
// window is wanted.
#include "apps/player/window_play.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "apps/player/window/window_module.h"

namespace player {

namespace {

std::filesystem::path ModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path() / (program.filename().string() + "_window.so");
}

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool WindowAvailable() {
  std::error_code error;
  return (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) && std::filesystem::is_regular_file(ModulePath(), error);
}

int PlayInWindow(const PlayOptions& options) {
  const std::filesystem::path path = ModulePath();
  // Kept loaded until the process ends: SDL's threads and atexit handlers live in it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    std::cerr << "player play: no window: " << (why ? why : path.string()) << " (this player was built without SDL2, "
              << "or its window module is missing)\n";
    return 4;
  }
  using Entry = int (*)(const PlayOptions*, int);
  Entry entry = nullptr;
  void* symbol = dlsym(module, "PlayerWindowPlay");
  std::memcpy(&entry, &symbol, sizeof entry);
  if (entry == nullptr) {
    std::cerr << "player play: " << path.string() << " has no window entry point\n";
    return 4;
  }
  const int code = entry(&options, kWindowModuleVersion);
  if (code != kWindowModuleMismatch) return code;
  std::cerr << "player play: " << path.string() << " does not match this player\n";
  return 4;
}

}  // namespace player
