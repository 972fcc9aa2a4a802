/*
 * Describes the two keypad games to the framework as one template family. The descriptor carries
 * their template types, scene checks and samples, together with a callback that registers the
 * component classes of both. The callback is only stored here and does its work when it is called
 * with a registry.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/calculator/calculator_answer_checker.h"
#include "templates/calculator/calculator_contract.h"
#include "templates/calculator/calculator_exercise_completion.h"
#include "templates/calculator/calculator_game_manager.h"
#include "templates/calculator/calculator_instruction.h"
#include "templates/calculator/calculator_keypad_del.h"
#include "templates/calculator/calculator_keypad_logic.h"
#include "templates/calculator/calculator_space_attribute.h"
#include "templates/calculator/calculator_stage_attribute.h"
#include "templates/calculator/calculator_v2_calculator_logic.h"
#include "templates/calculator/calculator_v2_contract.h"
#include "templates/calculator/calculator_v2_exercise.h"
#include "templates/calculator/calculator_v2_game_manager.h"
#include "templates/calculator/calculator_v2_keynum.h"
#include "templates/calculator/calculator_v2_space_attribute.h"

namespace {

void RegisterCalculatorClasses(engine::ComponentRegistry& registry) {
  using namespace calculator;
  // The second argument names the framework base class; of the classes registered here, only the
  // two game managers pass one. A new component class of either game needs its own line in this
  // function.
  registry.Register<CalculatorGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<CalculatorStageAttribute>();
  registry.Register<CalculatorInstruction>();
  registry.Register<CalculatorAnswerChecker>();
  registry.Register<CalculatorSpaceAttribute>();
  registry.Register<CalculatorKeypadLogic>();
  registry.Register<CalculatorKeypadDel>();
  registry.Register<CalculatorExerciseCompletion>();
  using namespace calculatorV2;
  registry.Register<CalculatorV2GameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<CalculatorV2Exercise>();
  registry.Register<CalculatorV2SpaceAttribute>();
  registry.Register<CalculatorV2CalculatorLogic>();
  registry.Register<CalculatorV2Keynum>();
}

}  // namespace

namespace families {

/// The keypad games: the calculator exercise and the calculator v2.
const framework::TemplateFamily& calculator() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Inside this function `calculator::` still means the namespace, because name lookup
  // before `::` ignores functions. Both scene checks are listed for the whole family;
  // CheckCalculatorContract returns at once for a scene without its own game manager.
  static const framework::TemplateFamily family{
      .name = "calculator",
      .templateTypes = {calculator::CalculatorGameManager::templateType, calculatorV2::CalculatorV2GameManager::templateType},
      .registerClasses = RegisterCalculatorClasses,
      .sceneChecks = {calculator::CheckCalculatorContract, calculatorV2::CheckCalculatorV2Contract},
      .samples = {"calculator", "calculator_v2"},
  };
  return family;
}

}  // namespace families
