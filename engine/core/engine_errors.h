#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Raised when code uses a reference to a scene object or component that was destroyed or never set.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Raised when a child, component or list position is out of range.
class IndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// Raised when code asks the engine for something it cannot do in the current state
/// (a routine on an inactive object, copying a component type that cannot be copied).
class EngineStateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace engine
