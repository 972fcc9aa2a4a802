#pragma once

#include <functional>

#include "hosts/script/play_script.h"

namespace engine {
class World;
}

namespace hosts {

/// Plays a script on a running world: waits until the game is ready, runs the steps in order
/// (pointer input through the engine's input driver, host messages, preference writes), then
/// keeps running frames until the world ends or the time bound is reached.
class ScriptRunner {
 public:
  struct Hooks {
    /// Runs one frame; may pace it (the program slows frames down while content loads).
    std::function<void()> step;
    /// True once the game scene is running; the steps start then.
    std::function<bool()> ready;
  };

  ScriptRunner(engine::World& world, PlayScript script, Hooks hooks);

  /// True when the world ended within `maxSeconds` of frame time.
  bool Run(double maxSeconds);

 private:
  void Execute(const ScriptStep& step);
  bool OverTime() const;

  engine::World& m_world;
  PlayScript m_script;
  Hooks m_hooks;
  double m_deadline = 0;
};

}  // namespace hosts
