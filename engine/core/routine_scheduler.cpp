/*
 * Keeps started coroutines in a list and steps them until they end or are stopped. A start runs
 * the first step at once; after a step, `AfterStep` stamps the wait that the coroutine left in its
 * promise, and `Update` later tests that wait and resumes the routine. Ending or stopping only
 * marks an entry, and `Sweep` destroys its frame later. A step can run code that starts or stops
 * routines, so entries are found again by id after such calls.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/dispatcher.h"
#include "engine/core/frame_time.h"

namespace engine {

namespace {
// Frame times are sums of floats; a wait that ends "at" a frame's time must not slip a frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // An empty routine gets id 0, which matches no entry because ids start at 1.
  if (!handle) return {};
  return Adopt(owner, handle);
}

RoutineHandle RoutineScheduler::Adopt(Component& owner, Routine::Handle handle) {
  const std::uint64_t id = m_nextId++;
  m_entries.push_back({id, &owner, handle, false});
  // The first step runs before the caller has the handle, so the routine may already have ended
  // when the id is returned.
  Resume(m_entries.size() - 1);
  return {id};
}

void RoutineScheduler::Resume(std::size_t index) {
  // Copies, not references: a routine started during the step can reallocate `m_entries`.
  const std::uint64_t id = m_entries[index].id;
  Component& owner = *m_entries[index].owner;
  Routine::Handle handle = m_entries[index].handle;
  // Steps nest when one routine starts another, so this is a stack; while it is not empty, `Stop`
  // and `StopAll` leave the sweep for later.
  m_executing.push_back(id);
  Dispatch(owner, "routine", [&] {
    handle.resume();
    // The promise has caught the error and the coroutine is at its end; rethrowing here raises it
    // inside `Dispatch`, with the owner known.
    if (handle.promise().error) std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
  });
  m_executing.pop_back();
  // Resuming may have started other routines and moved the entries.
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
  if (it != m_entries.end()) AfterStep(static_cast<std::size_t>(it - m_entries.begin()));
}

void RoutineScheduler::AfterStep(std::size_t index) {
  Entry& entry = m_entries[index];
  if (entry.handle.done() || entry.stopped) {
    entry.stopped = true;
    m_needsSweep = true;
    return;
  }
  RoutineWait& wait = entry.handle.promise().wait;
  wait.sinceFrame = m_time.frameCount;
  // `WaitSeconds(0.5)` reached at time 2.0 gives 2.5. The other kinds leave `seconds` at 0 and do
  // not read this value.
  wait.resumeAt = m_time.time + wait.seconds;
  if (wait.kind == RoutineWait::Kind::Child) {
    // Run the awaited routine as a sibling of the same owner and wait for it to end.
    Routine::Handle child = Routine::Handle::from_address(std::exchange(wait.child, {}).address());
    // `Adopt` grows the list and invalidates `entry` and `wait`, so the owner and id are saved
    // first and the caller is looked up again. If the child ends in its first step, the caller
    // still resumes no earlier than the next frame.
    Component& owner = *entry.owner;
    const std::uint64_t callerId = entry.id;
    const RoutineHandle started = Adopt(owner, child);
    if (Entry* caller = FindEntry(callerId)) {
      RoutineWait& callerWait = caller->handle.promise().wait;
      callerWait.kind = RoutineWait::Kind::Routine;
      callerWait.routineId = started.id;
    }
  }
}

bool RoutineScheduler::IsReady(std::size_t index) {
  Entry& entry = m_entries[index];
  if (entry.stopped) return false;
  RoutineWait& wait = entry.handle.promise().wait;
  // A wait that began in frame 10 is not tested before frame 11, so one routine cannot take two
  // steps in a frame.
  if (m_time.frameCount <= wait.sinceFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Seconds:
      // With `resumeAt` 2.5, a clock at 2.4999995 already counts as due.
      return m_time.time + kTimeTolerance >= wait.resumeAt;
    case RoutineWait::Kind::Until: {
      // The condition may start or stop routines, so nothing may point into the entries meanwhile.
      const std::function<bool()> condition = wait.condition;
      const std::uint64_t id = entry.id;
      bool ready = false;
      // Cleared only after the condition returns, so it stays true if the condition throws.
      bool failed = true;
      Dispatch(*entry.owner, "routine wait condition", [&] {
        ready = condition && condition();
        failed = false;
      });
      // A condition that throws ends its routine, like an error inside the routine itself.
      if (failed) {
        if (Entry* same = FindEntry(id)) same->stopped = true;
        m_needsSweep = true;
        return false;
      }
      return ready;
    }
    case RoutineWait::Kind::Routine:
      return !IsRunning({wait.routineId});
    case RoutineWait::Kind::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::Update() {
  m_updating = true;
  const std::size_t count = m_entries.size();
  // Due routines are collected before any is resumed. If A waits for B and B ends during this
  // pass, A was already judged not ready and resumes next frame.
  std::vector<std::uint64_t> due;
  for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
    if (IsReady(i)) due.push_back(m_entries[i].id);
  }
  for (const std::uint64_t id : due) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    // A routine resumed earlier in this pass may have stopped this one.
    if (it == m_entries.end() || it->stopped) continue;
    Resume(static_cast<std::size_t>(it - m_entries.begin()));
  }
  m_updating = false;
  Sweep();
}

void RoutineScheduler::Stop(RoutineHandle routine) {
  if (Entry* entry = FindEntry(routine.id)) {
    // `IsRunning` is false from here on, even if the frame is destroyed later.
    entry->stopped = true;
    m_needsSweep = true;
    if (m_executing.empty() && !m_updating) Sweep();
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& entry : m_entries) {
    if (entry.owner == &owner) {
      entry.stopped = true;
      m_needsSweep = true;
    }
  }
  if (m_executing.empty() && !m_updating) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
  const Entry* entry = FindEntry(routine.id);
  return entry && !entry->stopped;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.stopped; }));
}

// Destroys stopped and waiting routines alike. `m_nextId` is kept, so old handles cannot match
// routines started afterwards.
void RoutineScheduler::Clear() {
  for (Entry& entry : m_entries) {
    if (entry.handle) entry.handle.destroy();
  }
  m_entries.clear();
}

// The pointer holds only until an entry is added or removed.
RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
  return it == m_entries.end() ? nullptr : &*it;
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
  return it == m_entries.end() ? nullptr : &*it;
}

bool RoutineScheduler::IsExecuting(std::uint64_t id) const {
  return std::find(m_executing.begin(), m_executing.end(), id) != m_executing.end();
}

void RoutineScheduler::Sweep() {
  if (!m_needsSweep) return;
  m_needsSweep = false;
  std::erase_if(m_entries, [this](Entry& entry) {
    if (!entry.stopped) return false;
    if (IsExecuting(entry.id)) {
      // The flag was cleared above, so raising it again makes a later sweep retry the routine that
      // is still in its step.
      m_needsSweep = true;
      return false;
    }
    entry.handle.destroy();
    return true;
  });
}

}  // namespace engine
