/*
 * Holds calls until their time has come and a later frame has begun, then runs them as one sorted
 * batch. Update moves due calls from the waiting list to the running one, so calls may schedule or
 * cancel others without disturbing the loop. Cancelling only marks an entry; waiting entries are
 * swept at the next Update and running ones are skipped.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/dispatcher.h"
#include "engine/core/frame_time.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times: a call due at 1.5 already runs at 1.4999995.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void DelayedCalls::Schedule(Component* owner, std::string label, double seconds, std::function<void()> call) {
  m_calls.push_back(
      {owner, std::move(label), m_time.time + seconds, m_time.frameCount, m_nextSequence++, std::move(call), false});
}

void DelayedCalls::CancelAll(const Component& owner) {
  // The running batch is marked as well, because one call may cancel an owner whose other calls
  // come later in the same batch.
  for (auto* list : {&m_calls, &m_running}) {
    for (Call& call : *list) {
      if (call.owner == &owner) call.cancelled = true;
    }
  }
}

void DelayedCalls::Update() {
  const auto isDue = [this](const Call& call) {
    return !call.cancelled && m_time.frameCount > call.sinceFrame && m_time.time + kTimeTolerance >= call.due;
  };
  std::erase_if(m_calls, [](const Call& call) { return call.cancelled; });
  // Waiting calls go to the front and due ones to the back, so the due tail can be moved out and
  // erased in one piece.
  const auto firstDue = std::stable_partition(m_calls.begin(), m_calls.end(), [&](const Call& c) { return !isDue(c); });
  if (firstDue == m_calls.end()) return;
  m_running.assign(std::make_move_iterator(firstDue), std::make_move_iterator(m_calls.end()));
  m_calls.erase(firstDue, m_calls.end());
  // The sequence number settles equal due times in order of scheduling, which std::sort alone
  // would not keep.
  std::sort(m_running.begin(), m_running.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  // Calls scheduled from inside these calls land in m_calls and wait for a later frame.
  for (std::size_t i = 0; i < m_running.size(); ++i) {
    if (m_running[i].cancelled) continue;
    const std::function<void()> call = std::move(m_running[i].call);
    Component* owner = m_running[i].owner;
    if (owner) {
      Dispatch(*owner, m_running[i].label, call);
    } else {
      Dispatch(m_log, m_running[i].label, call);
    }
  }
  m_running.clear();
}

}  // namespace engine
