/*
 * Chooses a loading screen by game type and hides its siblings under the "Loading" object, which
 * must exist.
 */
#include "launcher/loading_scene_changer.h"

#include "engine/core/world.h"

namespace launcher::loadSceneChanger {

void LoadingSceneChanger::SwitchLoadScene(engine::World& world, const std::string& gameType) {
  DisableOtherGametypeLoadingScene(world, gameType == "END_QUIZ" ? "Loading_EndQuizBattle" : "Loading_default");
}

void LoadingSceneChanger::DisableOtherGametypeLoadingScene(engine::World& world, const std::string& loadingType) {
  engine::SceneObject& loading = *world.Find("Loading");
  for (const auto& child : loading.Children()) {
    // The matching child is left as it is, so it must already be active in the scene to show.
    if (child->name != loadingType) child->SetActive(false);
  }
}

}  // namespace launcher::loadSceneChanger
