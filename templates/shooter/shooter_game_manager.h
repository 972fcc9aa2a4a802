#pragma once

#include "engine/core/ref.h"
#include "framework/game_manager_component.h"
#include "framework/stage_attribute.h"

namespace shooter {

class ShooterPlayer;
class ShooterSpawnPointContainer;

/// The shooter ("shooter_v1"): in each stage the hero under "Player" runs in and enemies walk in
/// group after group from the stage's "SpawnPoints"; the stage is won when its pool holds no
/// right enemy any more, and restarts when the hero has lost its last heart.
class ShooterGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "shooter_v1";

  engine::Ref<ShooterPlayer> shootPlay;  // of the active stage
  engine::Ref<engine::SceneObject> enemy;  // the active stage's "Enemy"
  engine::Ref<ShooterSpawnPointContainer> spawnPointContainer;

  const engine::MethodTable& Methods() const override;

  /// Sets up the active stage: its hero, its enemy parent, the first group, the progression bar.
  void InitializeShooterGameManager();
  void SpawnEnemies();
  /// The stage is won: its winner sound, the progression bar, the hero's win; the next stage
  /// after the hero's time.
  void WinConditions();
  /// The hero has lost its last heart: the stage restarts after the hero's lose time.
  void LoseConditions();
  /// Starts the active stage again with the full pool and three whole hearts.
  void ResetStage();
  void NextStage();

  /// The active stage's sounds; throws when the stage has no `StageAttribute`.
  framework::StageAttribute& Stage() const;

 protected:
  void OnCreate() override;
};

}  // namespace shooter
