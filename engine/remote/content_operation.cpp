#include "engine/remote/content_operation.h"

#include "engine/core/dispatcher.h"
#include "engine/core/world.h"

namespace engine {

void ContentOperation::SetProgress(std::uint64_t downloaded, std::uint64_t total) {
  m_total.store(total);
  m_downloaded.store(downloaded);
}

void ContentOperation::Finish(ContentStatus status, std::string error, bool deliver) {
  {
    std::lock_guard lock(m_mutex);
    if (m_finished) return;
    m_finished = true;
    m_error = std::move(error);
    if (!deliver) {
      m_dropped = true;
      m_delivered = true;
      m_completions.clear();
    }
  }
  m_status.store(status);
  // Set before the completions are posted: a watchdog running later in this frame, or in the
  // frame before the completions run, already finds the work done.
  m_done.store(true);
  if (deliver) m_world.Post([self = shared_from_this()] { self->Deliver(); }, "remote: completion of " + m_what);
}

std::string ContentOperation::Error() const {
  std::lock_guard lock(m_mutex);
  return m_error;
}

void ContentOperation::AddCompletion(ContentHandle::Completion completion) {
  if (!completion || m_released.load()) return;
  {
    std::lock_guard lock(m_mutex);
    if (m_dropped) return;
    if (!m_delivered) {
      m_completions.push_back(std::move(completion));
      return;
    }
  }
  m_world.Post([self = shared_from_this(), completion = std::move(completion)] { self->Run(completion); },
               "remote: completion of " + m_what);
}

void ContentOperation::Release() {
  m_released.store(true);
  std::lock_guard lock(m_mutex);
  m_completions.clear();
}

void ContentOperation::Deliver() {
  std::vector<ContentHandle::Completion> completions;
  {
    std::lock_guard lock(m_mutex);
    m_delivered = true;
    completions.swap(m_completions);
  }
  for (const auto& completion : completions) Run(completion);
}

void ContentOperation::Run(const ContentHandle::Completion& completion) {
  if (m_released.load()) return;
  // Each completion on its own, so one that throws does not keep the next from running.
  Dispatch(m_world.Log(), "remote: completion of " + m_what, [&] { completion(ContentHandle(shared_from_this())); });
}

}  // namespace engine
