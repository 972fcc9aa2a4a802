#pragma once

#include <string>

namespace engine {

/// What an animator plays at this moment on layer 0, for what draws from it (a skeleton): the
/// current state's clip at a time in seconds into that clip (wrapped on a looping state), and
/// while a transition cross-fades, the clip it fades from.
struct AnimatorPlayback {
  std::string clip;      // empty when the animator has no state
  float time = 0;        // seconds into `clip`
  bool loop = false;
  std::string fromClip;  // empty unless cross-fading
  float fromTime = 0;    // seconds into `fromClip`
  bool fromLoop = false;
  float weight = 1;      // of `clip` against `fromClip`: 0 at the start of the fade, 1 when done
};

}  // namespace engine
