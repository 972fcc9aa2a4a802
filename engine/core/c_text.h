#pragma once

#include <string>

namespace engine {

/// The text a C library returned, or `fallback` when it returned null (libarchive's, libsndfile's
/// and libpng's error texts may be null). Every such text goes through here before it meets a
/// std::string.
inline std::string CText(const char* text, const char* fallback = "no reason given") {
  return text != nullptr ? std::string(text) : std::string(fallback);
}

}  // namespace engine
