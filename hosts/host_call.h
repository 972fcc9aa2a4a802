#pragma once

#include <string>
#include <vector>

#include "engine/core/host_bridge.h"

namespace hosts {

/// One call the player made on its host, as hosts print and record it.
struct HostCall {
  std::string method;
  std::vector<engine::HostArg> args;

  /// One line of host traffic: {"call":"SetGBPScore","args":[1]} — strings as JSON strings,
  /// ints as numbers, no whitespace.
  std::string Json() const;
};

}  // namespace hosts
