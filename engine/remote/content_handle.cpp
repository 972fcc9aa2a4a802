/*
 * Forwards calls to the operation that copies of a handle share, and gives fixed answers when
 * there is none or it was released.
 */
#include "engine/remote/content_handle.h"

#include "engine/remote/content_operation.h"

namespace engine {

bool ContentHandle::IsValid() const { return m_operation && !m_operation->IsReleased(); }

// An invalid handle stays not done, so a loop waiting on this alone would not end; Status reads
// Failed for it.
bool ContentHandle::IsDone() const { return IsValid() && m_operation->IsDone(); }

ContentStatus ContentHandle::Status() const { return IsValid() ? m_operation->Status() : ContentStatus::Failed; }

std::string ContentHandle::Error() const {
  if (!m_operation) return "invalid handle";
  if (m_operation->IsReleased()) return "released handle";
  return m_operation->Error();
}

ContentProgress ContentHandle::Progress() const { return IsValid() ? m_operation->Progress() : ContentProgress{}; }

void ContentHandle::OnCompleted(Completion completion) const {
  if (IsValid()) m_operation->AddCompletion(std::move(completion));
}

void ContentHandle::Release() {
  if (m_operation) m_operation->Release();
}

}  // namespace engine
