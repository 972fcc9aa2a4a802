/*
 * Describes the button quiz as one template family: a single record, built on the first call,
 * pairs its template type with the callback that registers its game manager class in a component
 * registry.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "tests/template/button_quiz_game_manager.h"

namespace families {

/// The test-only button quiz: never in the shipped player.
const framework::TemplateFamily& button_quiz() {
  static const framework::TemplateFamily family{
      .name = "button_quiz",
      .templateTypes = {test_template::ButtonQuizGameManager::templateType},
      .registerClasses =
          [](engine::ComponentRegistry& registry) {
            registry.Register<test_template::ButtonQuizGameManager,
                              framework::GameManager::GameManagerComponent>();
          },
      .sceneChecks = {},
      .samples = {},
  };
  return family;
}

}  // namespace families
