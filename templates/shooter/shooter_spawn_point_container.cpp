/*
 * Runs a stage's enemies in groups drawn from a shrinking pool. For a new group each spawn point
 * picks a record and hands it back to `SpawnEnemy`, which builds the enemy and uses the record up.
 * `ChangeEnemiesGroup` reads the flags on the points to see whether the group is over, then starts
 * the next one or reports the win. `enemyParent` and `shooterManager` must be set before the first
 * group.
 */
#include "templates/shooter/shooter_spawn_point_container.h"

#include <algorithm>

#include "engine/core/engine_errors.h"
#include "engine/core/random_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "templates/shooter/shooter_enemy.h"
#include "templates/shooter/shooter_game_manager.h"
#include "templates/shooter/shooter_point_attribute.h"

namespace shooter {

engine::FieldList<ShooterSpawnPointContainer> ShooterSpawnPointContainer::ContentFields() {
  using C = ShooterSpawnPointContainer;
  return {{"enemyprefab", &C::enemyprefab, "the enemy object template"},
          {"enemies", &C::enemies, "the pool still to be spawned; records leave it as they are used"},
          {"startEnemiesData", &C::startEnemiesData, "the whole pool, given back to enemies when the stage restarts"}};
}

std::vector<engine::Ref<ShooterPointAttribute>> ShooterSpawnPointContainer::SpawnPoints() const {
  // The list is built anew on each call, so it follows the children as they are now.
  std::vector<engine::Ref<ShooterPointAttribute>> points;
  for (const engine::Ref<engine::SceneObject>& child : Object().Children()) {
    engine::Ref<ShooterPointAttribute> point = child->GetComponent<ShooterPointAttribute>();
    if (!point) throw engine::MissingReferenceError("spawn point " + child->Path() + " has no ShooterPointAttribute");
    points.push_back(point);
  }
  return points;
}

void ShooterSpawnPointContainer::SpawnEnemiesGroup() {
  for (const engine::Ref<ShooterPointAttribute>& point : SpawnPoints()) point->SpawnEnemyFromSpawnPoint();
}

void ShooterSpawnPointContainer::SpawnEnemy(ShooterPointAttribute& spawnPoint, const Record& enemyAtt) {
  if (!enemyprefab) throw engine::MissingReferenceError("ShooterSpawnPointContainer on " + Object().Path() + " has no enemyprefab");
  if (!enemyParent) throw engine::MissingReferenceError("ShooterSpawnPointContainer on " + Object().Path() + " has no enemyParent");
  engine::SceneObject& copy = GetWorld().Instantiate(enemyprefab->Root(), spawnPoint.Object().transform.Position(),
                                                     {0, 0, 0}, enemyParent.Get());
  const engine::Ref<ShooterEnemy> spawned = copy.GetComponent<ShooterEnemy>();
  if (!spawned) throw engine::MissingReferenceError("the enemy template " + enemyprefab->Root().name + " has no ShooterEnemy");
  ShooterEnemy& enemy = *spawned;
  // The enemy gets its links before `AssignAttribute` runs, so they are in place for whatever that
  // call does.
  enemy.spawnPoint = engine::Ref<ShooterPointAttribute>(spawnPoint);
  enemy.spawnContainer = engine::Ref<ShooterSpawnPointContainer>(*this);
  enemy.managerScript = shooterManager;
  enemy.PlayerScript = shooterManager->shootPlay;
  enemy.AssignAttribute(enemyAtt);
  // A record from `RandomizeOneCorrectEnemy` has already left the pool, so finding nothing here is
  // normal; one from `RandomizeEnemy` is taken out now.
  const auto used = std::find(enemies.begin(), enemies.end(), enemyAtt);
  if (used != enemies.end()) enemies.erase(used);
}

// The record stays in the pool, so a wrong one that the point exchanges for a right one can still
// come up in a later group.
ShooterSpawnPointContainer::Record ShooterSpawnPointContainer::RandomizeEnemy() {
  if (enemies.empty()) return nullptr;
  return enemies[static_cast<std::size_t>(GetWorld().Random().Range(0, static_cast<int>(enemies.size())))];
}

ShooterSpawnPointContainer::Record ShooterSpawnPointContainer::RandomizeOneCorrectEnemy() {
  std::vector<Record> right;
  for (const Record& record : enemies) {
    if (record && !record->isWrongEnemy) right.push_back(record);
  }
  if (right.empty()) return nullptr;
  Record picked = right[static_cast<std::size_t>(GetWorld().Random().Range(0, static_cast<int>(right.size())))];
  enemies.erase(std::find(enemies.begin(), enemies.end(), picked));
  return picked;
}

bool ShooterSpawnPointContainer::FalseEnemyCountOverload() const {
  // With four points the limit is three wrong enemies, which keeps a place for a right one. With a
  // single point the limit is 0, so a wrong record is always exchanged.
  return static_cast<int>(falseEnemiesSpawned.size()) >= Object().ChildCount() - 1;
}

bool ShooterSpawnPointContainer::AllCorrectEnemiesOnScreenDestroyed() const {
  for (const engine::Ref<ShooterPointAttribute>& point : SpawnPoints()) {
    // A point with both flags false counts as holding a right enemy, which is also the state of a
    // point not used yet.
    if (!point->currentlyEmpty && !point->isWrongEnemy) return false;
  }
  return true;
}

bool ShooterSpawnPointContainer::isCorrectEnemyExist() const {
  // Empty records are passed over and do not keep the stage going.
  return std::any_of(enemies.begin(), enemies.end(), [](const Record& record) { return record && !record->isWrongEnemy; });
}

void ShooterSpawnPointContainer::ChangeEnemiesGroup() {
  if (!AllCorrectEnemiesOnScreenDestroyed()) return;
  for (const engine::Ref<ShooterEnemy>& wrong : falseEnemiesSpawned) {
    // One destroyed since (a restarted stage) has nothing left to walk away.
    if (!wrong) continue;
    // Without its collider a wrong enemy can no longer be hit while it walks away.
    if (const engine::Ref<engine::Collider2D> collider = wrong->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    wrong->WalkAwayAnimation();
  }
  // Must be emptied before the next group spawns, or `FalseEnemyCountOverload` would count the
  // enemies that are leaving against the new group.
  falseEnemiesSpawned.clear();
  // Wrong records alone do not make another group: the stage is won even if some are left in the
  // pool.
  if (isCorrectEnemyExist()) {
    SpawnEnemiesGroup();
  } else {
    shooterManager->WinConditions();
  }
}

void ShooterSpawnPointContainer::ResetEnemiesData() {
  // Copies the list of shared pointers, so `startEnemiesData` stays whole for the next restart.
  // Enemies already in the scene are only forgotten here, not destroyed.
  enemies = startEnemiesData;
  falseEnemiesSpawned.clear();
}

}  // namespace shooter
