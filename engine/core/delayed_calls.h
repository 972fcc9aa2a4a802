#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class LogStream;
struct Time;

/// Calls scheduled to run once after a delay. A call never runs inside the call that scheduled it:
/// the earliest is the next frame. Due calls run in order of due time, then of scheduling. Calls
/// owned by a component are cancelled when it is destroyed or its object deactivated.
class DelayedCalls {
 public:
  DelayedCalls(const Time& time, LogStream& log) : m_time(time), m_log(log) {}

  /// `owner` may be null for calls that belong to no component; `label` names the call in logs.
  void Schedule(Component* owner, std::string label, double seconds, std::function<void()> call);
  void CancelAll(const Component& owner);
  void Update();
  std::size_t Count() const { return m_calls.size(); }

 private:
  struct Call {
    Component* owner;
    std::string label;
    double due;
    std::uint64_t sinceFrame;
    std::uint64_t sequence;
    std::function<void()> call;
    bool cancelled;
  };

  const Time& m_time;
  LogStream& m_log;
  std::vector<Call> m_calls;
  std::vector<Call> m_running;
  std::uint64_t m_nextSequence = 0;
};

}  // namespace engine
