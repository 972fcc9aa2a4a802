#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine::testing {

/// Records every hook call as "Object.Hook" into a shared list, and can run an action inside any
/// hook to provoke re-entrant changes.
class Probe : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::function<void(Probe&, const std::string& hook)> onHook;

  explicit Probe(std::vector<std::string>* sink = nullptr) : journal(sink) {}

 protected:
  void Record(const std::string& hook) {
    if (journal) journal->push_back(Object().name + "." + hook);
    if (onHook) onHook(*this, hook);
  }
  void OnCreate() override { Record("Create"); }
  void OnEnable() override { Record("Enable"); }
  void OnDisable() override { Record("Disable"); }
  void OnStart() override { Record("Start"); }
  void OnFrame() override { Record("Frame"); }
  void OnQuit() override { Record("Quit"); }
  void OnDestroy() override { Record("Destroy"); }
};

/// World options for tests: fixed 1/60 s frames, nothing printed to stderr.
inline WorldOptions QuietOptions(std::filesystem::path dataFolder = {}) {
  WorldOptions options;
  options.echoLog = false;
  options.dataFolder = std::move(dataFolder);
  return options;
}

/// A world for tests whose log lines are collected.
struct TestWorld {
  struct Line {
    LogType type;
    std::string message;
    std::string stack;
  };
  World world{QuietOptions()};
  std::vector<Line> log;

  TestWorld() {
    world.Log().AddHandler([this](const std::string& m, const std::string& s, LogType t) { log.push_back({t, m, s}); });
  }
  int Count(LogType type) const {
    int n = 0;
    for (const auto& line : log) n += line.type == type;
    return n;
  }
};

}  // namespace engine::testing
