#include "engine/timers/named_timers.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/dispatcher.h"
#include "engine/core/world.h"

namespace engine {

std::shared_ptr<NamedTimers::Token> NamedTimers::Track(Component& owner, const std::string& name) {
  auto token = std::make_shared<Token>();
  std::vector<Run>& runs = m_runs[name];
  // Runs whose delayed call has gone (ran, owner died or was deactivated) are dropped here, so the
  // table stays as small as what is pending.
  std::erase_if(runs, [](const Run& run) {
    const auto held = run.token.lock();
    return !held || held->cancelled || !run.owner || !run.owner->IsLive();
  });
  runs.push_back({token, Ref<Component>(owner)});
  return token;
}

void NamedTimers::Schedule(Component& owner, const std::string& name, std::shared_ptr<Token> token, double seconds,
                           std::function<void()> call, double period) {
  Component* self = &owner;
  owner.GetWorld().Delayed().Schedule(
      self, name, seconds, [self, name, token, call = std::move(call), period]() mutable {
        if (token->cancelled) return;
        if (period < 0) {
          token->cancelled = true;  // a one-shot run is over once it has run
          call();
          return;
        }
        // Rescheduled before the call, so a call that cancels its own name stops the next run too.
        Schedule(*self, name, token, period, call, period);
        call();
      });
}

void NamedTimers::Once(Component& owner, std::string name, double seconds, std::function<void()> call) {
  auto token = Track(owner, name);
  Schedule(owner, name, std::move(token), std::max(0.0, seconds), std::move(call), -1);
}

void NamedTimers::Every(Component& owner, std::string name, double period, std::function<void()> call) {
  auto token = Track(owner, name);
  const double step = std::max(0.0, period);
  Schedule(owner, name, token, step, call, step);
  Dispatch(owner, name, [&] {
    if (!token->cancelled) call();
  });
}

void NamedTimers::Cancel(std::string_view name) {
  const auto found = m_runs.find(name);
  if (found == m_runs.end()) return;
  for (const Run& run : found->second) {
    if (const auto held = run.token.lock()) held->cancelled = true;
  }
  m_runs.erase(found);
}

std::size_t NamedTimers::Pending(std::string_view name) const {
  const auto found = m_runs.find(name);
  if (found == m_runs.end()) return 0;
  return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(), [](const Run& run) {
    const auto held = run.token.lock();
    return held && !held->cancelled && run.owner && run.owner->IsLive();
  }));
}

}  // namespace engine
