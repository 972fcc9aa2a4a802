/*
 * Looks up system libraries and their functions at run time, remembering by soname both handles
 * and failure texts, so a failed load is not tried again. With PLAYER_LIBRARIES_LINKED nothing is
 * loaded and Open gives a placeholder handle.
 */
#include "engine/core/shared_library.h"

#if !defined(PLAYER_LIBRARIES_LINKED)
#include <dlfcn.h>
#endif

#include <map>
#include <mutex>

namespace engine {

#if defined(PLAYER_LIBRARIES_LINKED)

void* SharedLibrary::Open(const std::string&, std::string&) {
  // Only the address matters: it is non-null, so callers testing for a missing library go on.
  static char linked;
  return &linked;
}

void* SharedLibrary::Function(void*, const char*) { return nullptr; }

#else

void* SharedLibrary::Open(const std::string& soname, std::string& error) {
  struct Opened {
    void* library = nullptr;
    std::string error;
  };
  // Held during dlopen too, so a second thread never sees a half-filled entry.
  static std::mutex mutex;
  static std::map<std::string, Opened> opened;
  std::lock_guard lock(mutex);
  auto [at, isNew] = opened.try_emplace(soname);
  if (isNew) {
    // Kept open for the life of the program, as a linked library would be.
    at->second.library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!at->second.library) {
      const char* why = dlerror();
      at->second.error = "cannot load " + soname + (why ? std::string(": ") + why : std::string());
    }
  }
  if (!at->second.library) error = at->second.error;
  return at->second.library;
}

void* SharedLibrary::Function(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

#endif

}  // namespace engine
