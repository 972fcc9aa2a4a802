#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/game_manager_component.h"
#include "templates/endquiz/end_quiz_unit.h"

namespace endQuizBattle {

class EndQuizBattleSystem;

/// One fighter's health display: a row of hearts for the player, a draining bar with a blinking
/// "stunned" caption for the enemy. The side follows from the object's name ("Player" in it).
class EndQuizHUD : public engine::Component {
 public:
  static constexpr float REDUCE_HEALTH_SPEED = 2.0f;
  static constexpr const char* redHexCode = "#C02E2E";
  static constexpr const char* yellowHexCode = "#EBC339";

  engine::Ref<EndQuizUnit> unitProperties;
  engine::Ref<engine::SceneObject> battleStation;
  engine::Ref<engine::Text> hudNameText;
  UnitType unitType = UnitType::ENEMY;
  engine::Ref<engine::SceneObject> healthTransform;
  std::vector<engine::Ref<engine::SceneObject>> playerHearts;
  engine::Ref<engine::Slider> enemyHealth;
  bool startReduceHealth = false;
  engine::Ref<framework::GameManager::GameManagerComponent> battleSystem;  // the EndQuizBattleSystem
  engine::Ref<engine::SceneObject> enemyStunnedText;
  engine::Ref<engine::Text> textComponent;
  std::string statusText;
  float blinkTime = 0.5f;

  /// Finds the name label, the fighter, its health display and the battle.
  void SetupHUD();
  void GetUnitType();
  void GetUnitHealth();
  /// The enemy's health is the number of questions less two.
  void SetEnemyMaxHealth();
  /// One hit on this HUD's fighter (see the battle's turns).
  void ReduceHP();

 protected:
  /// Drains the enemy's bar towards its health.
  void OnFrame() override;

 private:
  engine::Routine StatusTextBlink();
  engine::Routine PlayerHeartBreakAnim();
  EndQuizUnit& Unit() const { return *unitProperties; }
  EndQuizBattleSystem& Battle() const;
};

}  // namespace endQuizBattle
