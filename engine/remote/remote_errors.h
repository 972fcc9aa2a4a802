#pragma once

#include <stdexcept>

namespace engine {

/// A problem with remote content: a malformed catalog, a location that cannot be read, a bundle that
/// fails its checks or cannot be unpacked, a cache that cannot be written. The message names the
/// item and the reason ("bundle 'lesson7': SHA-256 mismatch ...").
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
