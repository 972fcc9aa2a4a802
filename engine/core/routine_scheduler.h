#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;
struct Time;

/// Runs the waiting routines of one world. A routine belongs to its component: it is stopped when
/// the component is destroyed or its object deactivated. A routine's frame is never destroyed
/// while it runs; a routine stopped during its own step ends at its next wait.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : m_time(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Registers the routine and runs its first step now.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle routine) const;
  /// Resumes every routine whose wait is over (each at most once per frame).
  void Update();
  /// Destroys every routine without running it.
  void Clear();
  std::size_t Count() const;

 private:
  struct Entry {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool stopped;
  };

  RoutineHandle Adopt(Component& owner, Routine::Handle handle);
  void Resume(std::size_t index);
  void AfterStep(std::size_t index);
  bool IsReady(std::size_t index);
  Entry* FindEntry(std::uint64_t id);
  const Entry* FindEntry(std::uint64_t id) const;
  bool IsExecuting(std::uint64_t id) const;
  void Sweep();

  const Time& m_time;
  std::vector<Entry> m_entries;
  std::vector<std::uint64_t> m_executing;
  std::uint64_t m_nextId = 1;
  bool m_needsSweep = false;
  bool m_updating = false;
};

}  // namespace engine
