/*
 * Destroys the coroutine frame a `Routine` still owns; after `Release` or a move it owns none.
 */
#include "engine/core/routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(other.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

}  // namespace engine
