/*
 * Works out when each frame is due, counting from the previous due time.
 */
#include "apps/player/frame_pacer.h"

namespace player {

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point now) {
  m_due = m_due ? *m_due + m_period : now + m_period;
  if (now >= *m_due) m_due = now + m_period;
  return *m_due;
}

}  // namespace player
