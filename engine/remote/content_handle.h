#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class ContentOperation;

enum class ContentStatus { Running, Succeeded, Failed };

/// Bytes of a download; both 0 for operations that download nothing.
struct ContentProgress {
  std::uint64_t downloadedBytes = 0;  // read so far, bundles found in the cache included
  std::uint64_t totalBytes = 0;       // of every bundle the operation needs; 0 for a catalog (not known ahead)
};

/// A remote-content operation as its caller sees it. Copies share one operation. A handle stays
/// valid until `Release` is called on any copy; nothing releases it automatically. Readable from
/// any thread; `OnCompleted` and `Release` belong to the main thread.
class ContentHandle {
 public:
  using Completion = std::function<void(const ContentHandle&)>;

  /// An invalid handle.
  ContentHandle() = default;

  /// Names an operation and was not released.
  bool IsValid() const;
  /// True from the moment the work has ended, before its completions run (a routine that checks in
  /// the same frame sees it). False for an invalid handle.
  bool IsDone() const;
  /// Running until done; an invalid handle reads Failed.
  ContentStatus Status() const;
  bool Succeeded() const { return Status() == ContentStatus::Succeeded; }
  /// Why it failed; empty otherwise.
  std::string Error() const;
  ContentProgress Progress() const;
  /// Runs `completion` on the main thread between frames once the operation has ended, whatever
  /// its status; never inside this call (an operation already ended runs it at the next frame).
  /// Completions run in the order added. Does nothing on an invalid handle.
  void OnCompleted(Completion completion) const;
  /// Invalidates every copy; completions that have not run yet never will. The work goes on.
  void Release();

  friend bool operator==(const ContentHandle& a, const ContentHandle& b) { return a.m_operation == b.m_operation; }

 private:
  friend class ContentOperation;
  friend class RemoteContent;
  explicit ContentHandle(std::shared_ptr<ContentOperation> operation) : m_operation(std::move(operation)) {}

  std::shared_ptr<ContentOperation> m_operation;
};

}  // namespace engine
