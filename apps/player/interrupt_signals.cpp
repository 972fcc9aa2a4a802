/*
 * Notes the first SIGINT or SIGTERM in a global that the session polls, and puts the old handlers
 * back at the end.
 */
#include "apps/player/interrupt_signals.h"

namespace player {

namespace {

volatile std::sig_atomic_t g_pending = 0;

extern "C" void NoteSignal(int signal) {
  if (g_pending == 0) g_pending = signal;
}

}  // namespace

InterruptSignals::InterruptSignals() {
  // The flags stay zero, so without SA_RESTART a signal can interrupt a blocking call.
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &m_previousInterrupt);
  sigaction(SIGTERM, &action, &m_previousTerminate);
}

InterruptSignals::~InterruptSignals() {
  sigaction(SIGINT, &m_previousInterrupt, nullptr);
  sigaction(SIGTERM, &m_previousTerminate, nullptr);
}

int InterruptSignals::Pending() { return g_pending; }

}  // namespace player
