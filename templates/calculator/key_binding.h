#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "templates/calculator/calculator_game_manager.h"

namespace calculator {


/// The game manager on "GameManager"; null when there is none.
engine::Ref<CalculatorGameManager> FindCalculatorGameManager(engine::World& world);

/// Runs `press` on `key` whenever the button on its object is clicked, for as long as `key`
/// lives. Throws when the object has no button.
template <class T>
void BindPress(T& key, void (T::*press)()) {
  const engine::Ref<engine::Button> button = key.Object().template GetComponent<engine::Button>();
  const engine::Ref<T> self(&key);
  (*button).AddListener([self, press] {
    if (self) ((*self).*press)();
  });
}

}  // namespace calculator
