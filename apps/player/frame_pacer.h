#pragma once

#include <chrono>
#include <optional>

namespace player {

/// Paces frames against an absolute schedule: frame n is due at the schedule's start plus n
/// periods, so a wait that overshoots shortens the next one instead of adding up (60 frames a
/// second stay 60, not 59). A frame that ends a whole period or more behind the schedule starts
/// it again from then, so that a stall is not followed by a burst of unpaced frames.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(Clock::duration period) : m_period(period) {}

  /// When the next frame is due, asked at the end of a frame with the time then; the first call
  /// starts the schedule.
  Clock::time_point NextDue(Clock::time_point now);

 private:
  Clock::duration m_period;
  std::optional<Clock::time_point> m_due;
};

}  // namespace player
