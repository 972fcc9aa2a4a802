#pragma once

#include <mutex>
#include <string>

namespace engine {

/// A library of the system opened only when first needed, so that a program that never needs it
/// does not load it, with all it depends on, at start (libcurl alone brings some thirty libraries
/// and a few milliseconds of start-up). Opened once; thread-safe. Where libraries are linked in
/// instead (`PLAYER_LIBRARIES_LINKED`: a web page, Android), every library reads as open and
/// functions are taken as linked.
class SharedLibrary {
 public:
  /// The library of that file name (its soname, e.g. "libcurl.so.4"); null when it cannot be
  /// opened, with `error` saying why.
  static void* Open(const std::string& soname, std::string& error);
  /// The address of the function `name` in an opened library; null when it has none.
  static void* Function(void* library, const char* name);
};

/// The function table `Functions`, filled once by `load(functions, error)` (false with `error`
/// set when it cannot be); null when it could not be, with `error` saying why.
template <class Functions, class Load>
const Functions* LoadOnce(Load load, std::string& error) {
  static Functions functions;
  static std::string failure;
  static std::once_flag once;
  std::call_once(once, [&] { load(functions, failure); });
  if (!failure.empty()) {
    error = failure;
    return nullptr;
  }
  return &functions;
}

}  // namespace engine

// With the table `functions` and a std::string `error` in scope: opens the library `file` and
// fills the table with the functions of `LIST` (an X-macro list of their names); false, with
// `error` set, when the library or one of the functions is missing.
#define PLAYER_LOAD_LIBRARY(file, LIST)                                \
  [&] {                                                                \
    const char* soname = file;                                         \
    void* library = ::engine::SharedLibrary::Open(soname, error);      \
    if (!library) return false;                                        \
    LIST(PLAYER_FUNCTION_LOAD)                                         \
    return true;                                                       \
  }()

// A table of a library's functions, from an X-macro list of their names: each field has the type
// of `&name` as the library's header declares it.
#define PLAYER_FUNCTION_FIELD(name) decltype(&::name) name = nullptr;

// Fills field `name` of `functions` from `library` (opened with soname `soname`); returns false
// from the enclosing function, with `error` naming what is missing, when the library has no such
// function.
#if defined(PLAYER_LIBRARIES_LINKED)
#define PLAYER_FUNCTION_LOAD(name) \
  (void)library;                   \
  functions.name = &::name;
#else
#define PLAYER_FUNCTION_LOAD(name)                                                                          \
  functions.name = reinterpret_cast<decltype(&::name)>(::engine::SharedLibrary::Function(library, #name)); \
  if (!functions.name) {                                                                                    \
    error = std::string(soname) + " has no function " #name;                                                \
    return false;                                                                                           \
  }
#endif
