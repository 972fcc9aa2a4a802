#pragma once

#include <string>

namespace engine {

class SkeletonAnimation;

/// Implemented, next to `Component`, by a component on a skeleton's object that wants to know
/// when the animation of track 0 completes: at its end when played once, at the end of every
/// loop when looping (through the dispatcher, like every hook).
class SkeletonAnimationListener {
 public:
  virtual ~SkeletonAnimationListener() = default;
  virtual void OnAnimationComplete(SkeletonAnimation& skeleton, const std::string& animation) {
    (void)skeleton;
    (void)animation;
  }
};

}  // namespace engine
