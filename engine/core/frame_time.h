#pragma once

#include <cstdint>

namespace engine {

/// The clock of one world, advanced once per frame.
struct Time {
  float deltaTime = 0;          // seconds the current frame stands for
  double time = 0;              // seconds since the world started, at the start of this frame
  std::uint64_t frameCount = 0; // frames started so far; the first frame is 1
};

}  // namespace engine
