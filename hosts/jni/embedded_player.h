#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class HostBridge;
class World;
}  // namespace engine

namespace hosts::jni {

/// The player as the bridge drives it: a world with the launcher scene loaded, stepped by the
/// app's main thread.
class EmbeddedPlayer {
 public:
  virtual ~EmbeddedPlayer() = default;
  virtual engine::World& World() = 0;
  /// One frame (paced while content loads, as the program's headless run does).
  virtual void Step() = 0;
  /// True once the game scene has loaded and start-up is over.
  virtual bool IsGameRunning() = 0;
};

struct EmbeddedPlayerOptions {
  std::filesystem::path dataFolder;  // preferences and the content cache
  std::shared_ptr<engine::HostBridge> host;
};

/// Starts a player on the Android platform. Defined by the library that links the bridge with a
/// player (the shared library an app loads), not by the bridge; throws std::exception when the
/// player cannot start.
std::unique_ptr<EmbeddedPlayer> MakeEmbeddedPlayer(const EmbeddedPlayerOptions& options);

}  // namespace hosts::jni
