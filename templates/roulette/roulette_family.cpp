/*
 * Describes the roulette games to the framework as one family record: their template types,
 * component classes, scene checks and samples. The record only stores the registration function
 * and the checks; calling them is left to whoever reads it. A new roulette component has to be
 * added to the registration function, and a new variant to the lists in the record as well.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/roulette/roulette_contract.h"
#include "templates/roulette/roulette_game_manager.h"
#include "templates/roulette/roulette_instruction.h"
#include "templates/roulette/roulette_logic.h"
#include "templates/roulette/roulette_stage_attribute.h"
#include "templates/roulette/roulette_v2_contract.h"
#include "templates/roulette/roulette_v2_game_manager.h"
#include "templates/roulette/roulette_v2_item.h"
#include "templates/roulette/roulette_v3_contract.h"
#include "templates/roulette/roulette_v2_logic.h"
#include "templates/roulette/roulette_v3_game_manager.h"
#include "templates/roulette/roulette_v3_item.h"
#include "templates/roulette/roulette_v3_logic.h"

namespace {

// Registers the components of all the roulette variants together, so a single call covers the
// whole family.
void RegisterRouletteClasses(engine::ComponentRegistry& registry) {
  using namespace ::roulette;
  // The second type argument names the class this manager derives from, the framework's common
  // game manager.
  registry.Register<RouletteGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<RouletteStageAttribute>();
  registry.Register<RouletteLogic>();
  registry.Register<RouletteInstruction>();
  registry.Register<RouletteInfinite>();
  registry.Register<RouletteV2Item>();
  registry.Register<RouletteV2Logic>();
  registry.Register<RouletteV2GameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<RouletteV3Logic, RouletteV2Logic>();
  registry.Register<RouletteV3Item>();
  registry.Register<RouletteV3GameManager, framework::GameManager::GameManagerComponent>();
}

}  // namespace

namespace families {

/// The roulette games: strips of items dragged until the answer sits in a window.
const framework::TemplateFamily& roulette() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and each call yields the same record.
  static const framework::TemplateFamily family{
      .name = "roulette",
      .templateTypes = {::roulette::RouletteGameManager::templateType, ::roulette::RouletteV3GameManager::templateType},
      .registerClasses = RegisterRouletteClasses,
      .sceneChecks = {::roulette::CheckRouletteContract, ::roulette::CheckRouletteV2Contract, ::roulette::CheckRouletteV3Contract},
      .samples = {"roulette", "roulette_v2", "roulette_v3"},
  };
  return family;
}

}  // namespace families
