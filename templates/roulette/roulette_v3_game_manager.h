#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "framework/game_manager_component.h"

namespace roulette {

class RouletteV3Logic;

/// The roulette v3 game ("roulette_v3"): each stage's wheels under "RouletteItems" hold several
/// correct items; every press of the stage's "AnswerButton" judges the item in each wheel's
/// window, and the stage is won once every correct item has been found.
class RouletteV3GameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "roulette_v3";

  std::vector<engine::Ref<RouletteV3Logic>> roulettes;
  int totalCorrectItems = 0;
  engine::Ref<engine::Button> answerButton;
  bool userHasClicked = false;

  const engine::MethodTable& Methods() const override;

  void InitializeRoulleteV3Stage();
  void GetActiveStageRoulletes();
  void GetTotalCorrectItems();
  void GetAnswerButton();
  /// The answer button's press: judges each wheel's current item. Ignored once the stage is won
  /// and until the next stage is set up.
  void CheckWinConditions();
  void RouletteV3WrongResponse(RouletteV3Logic& rl);
  void NextStage();
  /// The stage is won and waits for the change to the next one.
  bool IsStageWon() const { return m_stageWon; }

 protected:
  void OnStart() override;
  /// Replaces the base frame step: a wheel press silences every wheel's hint.
  void OnFrame() override;

 private:
  engine::AudioSource& StageSound(int index) const;

  bool m_stageWon = false;
};

}  // namespace roulette
