/*
 * Finds the keypad game's manager by object name, treating a missing object and a missing
 * component alike as null.
 */
#include "templates/calculator/key_binding.h"

#include "templates/calculator/calculator_game_manager.h"

namespace calculator {

engine::Ref<CalculatorGameManager> FindCalculatorGameManager(engine::World& world) {
  const engine::Ref<engine::SceneObject> manager = world.Find("GameManager");
  return manager ? manager->GetComponent<CalculatorGameManager>() : engine::Ref<CalculatorGameManager>();
}

}  // namespace calculator
