#pragma once

#include <csignal>

namespace player {

/// While alive, SIGINT and SIGTERM no longer end the process at once: they are noted, and the
/// session that asks closes the player as an app closing would (quit hooks, host calls, its
/// temporary folders removed by their owners). The previous handlers come back on destruction.
class InterruptSignals {
 public:
  InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;
  ~InterruptSignals();

  /// The signal that arrived (SIGINT or SIGTERM), or 0; the first one is kept.
  static int Pending();

 private:
  struct sigaction m_previousInterrupt {};
  struct sigaction m_previousTerminate {};
};

}  // namespace player
