#include "framework/framework_registration.h"

#include "engine/content/component_registry.h"
#include "framework/game_manager_component.h"

namespace framework {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameManager::GameManagerComponent>();
}

}  // namespace framework
