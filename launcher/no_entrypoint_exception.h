#pragma once

#include <stdexcept>

namespace launcher::Manager {

/// The catalog lists no entry-point scene.
class NoEntrypointException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace launcher::Manager
