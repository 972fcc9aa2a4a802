#pragma once

#include "framework/game_manager_component.h"

namespace platformer {

/// The platformer ("platformer"): a character walks left and right over a row of letter
/// platforms and spells each stage's word by standing still on its letters in order.
class PlatformerGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "platformer";

  const engine::MethodTable& Methods() const override;

  /// Shows the next stage, or ends the game after the last one.
  void NextStage();

 protected:
  void OnStart() override;
};

}  // namespace platformer
