/*
 * Picks a button set by template type, copies it into the world as "Buttons" and draws its canvas
 * through the UI camera. It also makes sure the scene has an EventSystem if a prefab for one was
 * given.
 */
#include "launcher/android_buttons_builder.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace launcher::buttons {

engine::FieldList<AndroidButtonsBuilder> AndroidButtonsBuilder::ContentFields() {
  return {{"androidButtonManagers", &AndroidButtonsBuilder::androidButtonManagers, "the button sets, by name"},
          {"eventSystemPrefab", &AndroidButtonsBuilder::eventSystemPrefab, "copied when the scene has no EventSystem"}};
}

void AndroidButtonsBuilder::InstantiateAndroidButtonsGameObjects(const std::string& templateType) {
  if (std::find(TemplatesNotUsingDefaults.begin(), TemplatesNotUsingDefaults.end(), templateType) !=
      TemplatesNotUsingDefaults.end()) {
    if (templateType == endQuizBattleType) {
      CreateButtons(endquiz_Buttons);
      return;
    }
    // Reached when a type is listed in TemplatesNotUsingDefaults but has no branch above; it then
    // gets the default set like an unlisted type.
    GetWorld().Log().Info("Template set not using default android button but Specified Buttons not defined;switch back to default");
  }
  CreateButtons(default_Buttons);
}

void AndroidButtonsBuilder::CreateButtons(const std::string& name) {
  engine::World& world = GetWorld();
  // Null entries in the list are skipped, and the first set whose root has the name wins.
  const auto found = std::find_if(androidButtonManagers.begin(), androidButtonManagers.end(),
                                  [&](const auto& set) { return set && set->Root().name == name; });
  if (found == androidButtonManagers.end()) throw std::runtime_error("there is no button set named " + name);
  const engine::SceneObject& set = (*found)->Root();
  engine::SceneObject& copy = world.Instantiate(set);
  // The launcher's Manager later finds the overlay by this exact name to connect its instruction
  // button.
  copy.name = "Buttons";
  engine::Canvas& canvas = *copy.GetComponent<engine::Canvas>();
  canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  // An object named UICamera must already be in the world, since the lookup result is used
  // directly.
  canvas.worldCamera = world.Find("UICamera")->GetComponent<engine::Camera>();
  if (!canvas.worldCamera) throw std::runtime_error("UICamera has no camera");
  if (!world.Find("EventSystem") && eventSystemPrefab) {
    world.Instantiate(eventSystemPrefab->Root()).name = "EventSystem";
  }
}

}  // namespace launcher::buttons
