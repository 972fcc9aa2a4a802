#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

/// Runs of a function under a name, owned by a component: once after a delay, or periodically with
/// the first run at once. Runs go through the engine's delayed calls, so every callback runs on the
/// main thread through the dispatcher, never inside the call that scheduled it (except the first
/// run of a periodic run), and stops for good when its owner is destroyed or its object
/// deactivated. One `NamedTimers` per world: `world.State<NamedTimers>()`.
class NamedTimers {
 public:
  /// Runs `call` once, `seconds` from now (0: the next frame), under `name`.
  void Once(Component& owner, std::string name, double seconds, std::function<void()> call);
  /// Runs `call` at once (inside this call, through the dispatcher) and then every `period`
  /// seconds under `name` until cancelled. A period of 0 or less repeats once per frame.
  void Every(Component& owner, std::string name, double period, std::function<void()> call);
  /// Cancels every pending run under `name`, one-shot and periodic, of every owner.
  void Cancel(std::string_view name);
  /// Runs still pending under `name`.
  std::size_t Pending(std::string_view name) const;

 private:
  struct Token {
    bool cancelled = false;
  };
  struct Run {
    std::weak_ptr<Token> token;  // expires once the delayed call holding it is gone
    Ref<Component> owner;
  };

  static void Schedule(Component& owner, const std::string& name, std::shared_ptr<Token> token, double seconds,
                       std::function<void()> call, double period);
  std::shared_ptr<Token> Track(Component& owner, const std::string& name);

  std::map<std::string, std::vector<Run>, std::less<>> m_runs;
};

}  // namespace engine
