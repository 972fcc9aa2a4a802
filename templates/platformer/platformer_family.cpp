/*
 * Describes the platformer to the framework: its name and template type, the classes to register,
 * and the contract check and sample that go with it. The description is built on the first call,
 * and later calls return the same object.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/platformer/platformer_answer_checker.h"
#include "templates/platformer/platformer_button_left.h"
#include "templates/platformer/platformer_button_right.h"
#include "templates/platformer/platformer_contract.h"
#include "templates/platformer/platformer_game_manager.h"
#include "templates/platformer/platformer_items_attribute.h"
#include "templates/platformer/platformer_items_controller.h"

namespace families {

/// The platformer: a character walks over letter platforms and spells each stage's word.
const framework::TemplateFamily& platformer() {
  static const framework::TemplateFamily family{
      .name = "platformer",
      .templateTypes = {::platformer::PlatformerGameManager::templateType},
      .registerClasses =
          [](engine::ComponentRegistry& registry) {
            using namespace ::platformer;
            // The second type is the base the manager derives from.
            registry.Register<PlatformerGameManager, framework::GameManager::GameManagerComponent>();
            registry.Register<PlatformerItemsAttribute>();
            registry.Register<PlatformerItemsController>();
            registry.Register<PlatformerAnswerChecker>();
            // Only the two concrete buttons are registered; their base PlatformerHoldButton leaves
            // Moving pure virtual and cannot be created.
            registry.Register<PlatformerButtonLeft>();
            registry.Register<PlatformerButtonRight>();
          },
      .sceneChecks = {::platformer::CheckPlatformerContract},
      .samples = {"platformer"},
  };
  return family;
}

}  // namespace families
