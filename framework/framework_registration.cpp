#include "framework/framework_registration.h"

#include "engine/content/component_registry.h"
#include "framework/game_manager_component.h"
#include "framework/progression_bar.h"
#include "framework/pop_up.h"
#include "framework/stage_attribute.h"
#include "framework/timer.h"

namespace framework {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager::GameManagerComponent>();
  registry.Register<progressionBar::ProgressionBar>();
  registry.Register<StageAttribute, GameManager::GameManagerComponent>();
  registry.Register<timer::Timer>();
  registry.Register<popUp::PopUp>();
}

}  // namespace framework
