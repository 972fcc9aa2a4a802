#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/shooter/shooter_enemy_attribute.h"

namespace shooter {

class ShooterEnemy;
class ShooterGameManager;
class ShooterPointAttribute;

/// The stage's "SpawnPoints": its children are the spawn points, in spawning order. It spawns
/// the enemies of its pool group by group (each record once per stage run) and ends a group
/// when no right enemy is left on its points.
class ShooterSpawnPointContainer : public engine::Component {
 public:
  using Record = std::shared_ptr<const ShooterEnemyAttribute>;

  std::shared_ptr<const engine::ObjectTemplate> enemyprefab;
  engine::Ref<engine::SceneObject> enemyParent;        // set by the game manager
  engine::Ref<ShooterGameManager> shooterManager;      // set by the game manager
  std::vector<Record> enemies;                         // still to be spawned in this stage run
  std::vector<Record> startEnemiesData;                // the whole pool
  std::vector<engine::Ref<ShooterEnemy>> falseEnemiesSpawned;  // the wrong enemies of the group

  /// A new group: every spawn point, in child order, spawns from the pool.
  void SpawnEnemiesGroup();
  /// Copies the enemy template onto the point, under `enemyParent`, with the record's looks;
  /// the record leaves the pool.
  void SpawnEnemy(ShooterPointAttribute& spawnPoint, const Record& enemyAtt);
  /// A record of the pool picked at random; none when the pool is empty.
  Record RandomizeEnemy();
  /// A right record of the pool picked at random and taken out of it; none when there is none.
  Record RandomizeOneCorrectEnemy();
  /// The group already holds at least as many wrong enemies as there are points minus one.
  bool FalseEnemyCountOverload() const;
  /// No point, in child order, holds a right enemy.
  bool AllCorrectEnemiesOnScreenDestroyed() const;
  bool isCorrectEnemyExist() const;
  /// After a right enemy is gone: when none is left on the points, the wrong ones walk away and
  /// the next group comes, or the stage is won when the pool has no right record left.
  void ChangeEnemiesGroup();
  /// The pool whole again and no group.
  void ResetEnemiesData();

  /// The spawn points, in child order; throws for a child without `ShooterPointAttribute`.
  std::vector<engine::Ref<ShooterPointAttribute>> SpawnPoints() const;

  static engine::FieldList<ShooterSpawnPointContainer> ContentFields();
};

}  // namespace shooter
