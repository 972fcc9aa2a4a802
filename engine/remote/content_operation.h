#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/remote/content_handle.h"

namespace engine {

class World;

/// The state of one remote-content operation, shared by its handles and by the worker that does
/// it. The worker reports progress and the end from its thread; the completions run on the main
/// thread as tasks posted to the world.
class ContentOperation : public std::enable_shared_from_this<ContentOperation> {
 public:
  /// `what` names the operation in logs ("download of key \"a\"").
  ContentOperation(World& world, std::string what) : m_world(world), m_what(std::move(what)) {}

  const std::string& What() const { return m_what; }
  void SetProgress(std::uint64_t downloaded, std::uint64_t total);
  /// Ends the operation; later calls do nothing. The status is visible at once; when `deliver`,
  /// the completions are posted to the main thread, otherwise they are dropped.
  void Finish(ContentStatus status, std::string error = {}, bool deliver = true);

  bool IsReleased() const { return m_released.load(); }
  bool IsDone() const { return m_done.load(); }
  ContentStatus Status() const { return m_status.load(); }
  std::string Error() const;
  ContentProgress Progress() const { return {m_downloaded.load(), m_total.load()}; }
  void AddCompletion(ContentHandle::Completion completion);
  void Release();

 private:
  void Deliver();
  void Run(const ContentHandle::Completion& completion);

  World& m_world;
  const std::string m_what;
  std::atomic<bool> m_done{false};
  std::atomic<ContentStatus> m_status{ContentStatus::Running};
  std::atomic<bool> m_released{false};
  std::atomic<std::uint64_t> m_downloaded{0};
  std::atomic<std::uint64_t> m_total{0};

  mutable std::mutex m_mutex;
  std::string m_error;
  bool m_finished = false;   // Finish was called (guards the first-call-wins rule)
  bool m_delivered = false;  // the completions have run or were dropped
  bool m_dropped = false;
  std::vector<ContentHandle::Completion> m_completions;
};

}  // namespace engine
