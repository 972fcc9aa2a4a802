#pragma once

#include <vector>

#include "framework/game_manager_component.h"

namespace roulette {

/// The roulette v2 game (it records "roulette_v3"): each stage's wheels under "RouletteItems"
/// have one correct item each; a wheel is judged as soon as the pointer is lifted, on the item
/// that last entered its window. The stage is won when every wheel is right.
class RouletteV2GameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "roulette_v3";

  std::vector<engine::Ref<engine::SceneObject>> roulletes;
  engine::Ref<engine::SceneObject> activeRoullete;
  bool winStage = false;

  const engine::MethodTable& Methods() const override;

  void GetActiveStageRoulletes();
  /// Once every wheel is right: all wheels stop turning and the next stage follows the winner
  /// sound.
  void CheckWinCondition();
  void NextStage();

 protected:
  void OnStart() override;
  /// Replaces the base frame step: clears the current items when the pointer goes down and judges
  /// the first wheel holding one when it goes up.
  void OnFrame() override;
};

}  // namespace roulette
