#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "apps/player/interrupt_signals.h"
#include "engine/content/component_registry.h"
#include "engine/core/world.h"
#include "launcher/tracker.h"

namespace engine {
class HostBridge;
}

namespace player {

/// A player as a host starts it: a world with its host, the content system with its cache in the
/// data folder, and the launcher scene loaded. `Step` runs frames as a headless run does.
class PlayerSession {
 public:
  struct Options {
    engine::RuntimePlatform platform = engine::RuntimePlatform::Other;
    std::filesystem::path dataFolder;  // preferences and the content cache
    std::shared_ptr<engine::HostBridge> host;
    bool echoLog = true;
    bool realtime = false;  // frames keep to the clock after start-up too
    /// Read-only files shipped with the player (the end-quiz answer-box pictures); empty: the
    /// folder "packaged" beside the program, or the source tree's launcher/packaged.
    std::string packagedFolder;
  };

  /// Throws std::runtime_error when the launcher scene does not load.
  explicit PlayerSession(Options options);
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;
  ~PlayerSession();

  engine::World& World() { return m_world; }
  /// Until the game scene has loaded (the reporter's start-up mode).
  bool IsStartingUp();
  /// One frame. While content loads on the worker thread, frames keep to real time, so that the
  /// download time limit means seconds, but a finished piece of work starts the next frame at
  /// once; once the game runs, frames go as fast as they can.
  void Step();
  /// After SIGINT or SIGTERM, asks the world to quit (exit code 128 + the signal) once; true then.
  bool QuitIfInterrupted();

 private:
  InterruptSignals m_signals;
  engine::ComponentRegistry m_registry;
  engine::World m_world;
  std::chrono::steady_clock::time_point m_nextFrame;
  engine::Ref<launcher::Tracker> m_tracker;
  bool m_startUpOver = false;
  bool m_realtime = false;
};

}  // namespace player
