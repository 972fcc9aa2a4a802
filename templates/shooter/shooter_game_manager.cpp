/*
 * Takes the shooter through its stages: it binds the hero, enemy parent and spawn points of the
 * active stage, spawns a group, and reacts to a win or a loss. Both outcomes play a hero animation
 * and use its returned length as the delay before NextStage or ResetStage. Either way
 * InitializeShooterGameManager runs again, so the references it keeps belong to the stage now
 * active.
 */
#include "templates/shooter/shooter_game_manager.h"

#include "engine/core/engine_errors.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "templates/shooter/shooter_player.h"
#include "templates/shooter/shooter_point_attribute.h"
#include "templates/shooter/shooter_spawn_point_container.h"

namespace shooter {

const engine::MethodTable& ShooterGameManager::Methods() const {
  // CallLater looks these two up by name, so the strings here and in WinConditions and
  // LoseConditions must agree.
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&ShooterGameManager::NextStage)},
                                          {"ResetStage", engine::MethodTable::Bind(&ShooterGameManager::ResetStage)}});
  return table;
}

void ShooterGameManager::OnCreate() {
  InitializeGameManager();
  InitializeShooterGameManager();
}

framework::StageAttribute& ShooterGameManager::Stage() const {
  const engine::Ref<framework::StageAttribute> stage = ActiveStage()->GetComponent<framework::StageAttribute>();
  if (!stage) throw engine::MissingReferenceError("stage " + ActiveStage()->name + " has no StageAttribute");
  return *stage;
}

void ShooterGameManager::InitializeShooterGameManager() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  engine::SceneObject& stage = *ActiveStage();
  const engine::Ref<engine::SceneObject> hero = stage.FindPath("Player/Hero");
  shootPlay = hero ? hero->GetComponent<ShooterPlayer>() : engine::Ref<ShooterPlayer>();
  if (!shootPlay) throw engine::MissingReferenceError("stage " + stage.name + " has no Player/Hero with a ShooterPlayer");
  enemy = stage.FindChild("Enemy");
  if (!enemy) throw engine::MissingReferenceError("stage " + stage.name + " has no Enemy");
  // Comes after `enemy` is set, because SpawnEnemies hands it to the container as the parent.
  SpawnEnemies();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void ShooterGameManager::SpawnEnemies() {
  const engine::Ref<engine::SceneObject> points = ActiveStage()->FindChild("SpawnPoints");
  spawnPointContainer = points ? points->GetComponent<ShooterSpawnPointContainer>() : engine::Ref<ShooterSpawnPointContainer>();
  if (!spawnPointContainer) {
    throw engine::MissingReferenceError("stage " + ActiveStage()->name + " has no SpawnPoints with a ShooterSpawnPointContainer");
  }
  ShooterSpawnPointContainer& container = *spawnPointContainer;
  container.enemyParent = enemy;
  container.shooterManager = engine::Ref<ShooterGameManager>(*this);
  // The container and its points are linked up before the group is spawned, so they are complete
  // when the first enemy appears.
  for (const engine::Ref<ShooterPointAttribute>& point : container.SpawnPoints()) {
    point->pointContainerScript = spawnPointContainer;
  }
  container.SpawnEnemiesGroup();
}

void ShooterGameManager::WinConditions() {
  GetWorld().Log().Info("Win");
  Stage().PlayWinnerAudio();
  AddProgressionBarValue();
  CallLater("NextStage", shootPlay->WinAnim());
}

void ShooterGameManager::NextStage() {
  MoveToNextStage();
  // No active stage after the move means the last one is done. The return is needed because the
  // set-up below dereferences the stage.
  if (!ActiveStage()) {
    GameOver();
    return;
  }
  InitializeShooterGameManager();
}

void ShooterGameManager::LoseConditions() { CallLater("ResetStage", shootPlay->LoseAnim()); }

void ShooterGameManager::ResetStage() {
  ShooterPlayer& hero = *shootPlay;
  hero.animator->SetTrigger("reset");
  hero.ResetPlayer();
  hero.ResetHeartCount();
  Stage().PlayInstructionAudio();
  engine::World& world = GetWorld();
  // The old enemies and the container's data are cleared before the set-up at the end spawns a new
  // group; in the other order the new enemies would be destroyed as well.
  for (const engine::Ref<engine::SceneObject>& child : enemy->Children()) world.Destroy(*child);
  spawnPointContainer->ResetEnemiesData();
  InitializeShooterGameManager();
}

}  // namespace shooter
