#pragma once

#include <string>

namespace engine {

class Animator;

/// What an animator tells about the state it is in.
struct AnimatorStateInfo {
  std::string name;
  std::string clip;
  float length = 0;          // seconds of one play at the state's speed
  float normalizedTime = 0;  // plays so far: 1 at the end of the first play, and on beyond
};

/// Implemented, next to `Component`, by a component on an animator's object that wants to know
/// when states are entered and left (through the dispatcher, like every hook).
class AnimatorStateListener {
 public:
  virtual ~AnimatorStateListener() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
    (void)animator;
    (void)state;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
    (void)animator;
    (void)state;
  }
};

}  // namespace engine
