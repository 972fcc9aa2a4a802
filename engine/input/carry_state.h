#pragma once

#include <optional>

#include "engine/core/math_types.h"

namespace engine {

/// Where a tap-then-tap carry stands, for the input system (world colliders) and the UI event
/// system (UI elements): picked up and waiting for the next tap, or gliding to its target.
struct CarryState {
  static constexpr float kTapSlop = 16;  // pixels a tap may move and still pick up
  static constexpr int kCarryFrames = 20;

  bool held = false;     // picked up by a tap, waiting for the next
  bool tapDown = false;  // the next tap has gone down
  int glideFrame = 0;    // > 0 while carried to its target
  Vec2 from;             // screen pixels
  Vec2 to;

  bool IsActive() const { return held || glideFrame > 0; }
  /// Ends the wait: carried from `start` to `target` over the next `kCarryFrames` frames.
  void Glide(Vec2 start, Vec2 target) {
    held = tapDown = false;
    glideFrame = 1;
    from = start;
    to = target;
  }
  /// Takes a pointer edge of an active carry (`down` for a press): true for the release of the
  /// tap after the pick-up, on which the owner decides (carry or let go); the edges before it and
  /// those during the glide only wait.
  bool DecidesOn(bool down) {
    if (glideFrame > 0) return false;
    if (down) {
      tapDown = true;
      return false;
    }
    if (!tapDown) return false;
    tapDown = false;
    return true;
  }
  /// The glide's point for this frame; none once it has arrived at `to`, which ends the carry.
  std::optional<Vec2> NextPoint() {
    if (glideFrame == 0) return std::nullopt;
    if (glideFrame > kCarryFrames) {
      glideFrame = 0;
      return std::nullopt;
    }
    const float t = static_cast<float>(glideFrame++) / kCarryFrames;
    return from + (to - from) * t;
  }
};

}  // namespace engine
