#pragma once

#include <string>

namespace launcher::Manager {

/// Class-wide launcher settings (one per world): `BundleRoot` is the host parameter `catalogDir`,
/// set before any content is requested.
struct Config {
  std::string BundleRoot;
};

}  // namespace launcher::Manager
