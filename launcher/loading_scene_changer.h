#pragma once

#include <string>

namespace engine {
class World;
}

namespace launcher::loadSceneChanger {

/// Keeps only the loading screen that fits the game type visible.
class LoadingSceneChanger {
 public:
  /// "Loading_EndQuizBattle" for the game type "END_QUIZ" (exact), else "Loading_default".
  void SwitchLoadScene(engine::World& world, const std::string& gameType);
  /// Deactivates every direct child of "Loading" not named `loadingType`; activates none.
  void DisableOtherGametypeLoadingScene(engine::World& world, const std::string& loadingType);
};

}  // namespace launcher::loadSceneChanger
