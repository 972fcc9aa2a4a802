#pragma once

namespace engine {
class World;
}

namespace launcher::AndroidHelper {

/// Tells the Android host that the player has initialised.
class Listener {
 public:
  struct Methods {
    static constexpr const char* onPlayerInitialized = "onPlayerInitialized";
  };
  /// On Android calls "onPlayerInitialized"; elsewhere nothing.
  static void OnPlayerInitialized(engine::World& world);
};

}  // namespace launcher::AndroidHelper
