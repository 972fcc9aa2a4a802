#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace shooter {

class ShooterSpawnPointContainer;

/// A spawn point, a child of "SpawnPoints"; its flags describe the enemy last placed on it.
class ShooterPointAttribute : public engine::Component {
 public:
  engine::Ref<ShooterSpawnPointContainer> pointContainerScript;
  bool currentlyEmpty = false;
  bool isWrongEnemy = false;

  /// Spawns this point's enemy of the new group: a record of the pool, or a right one when the
  /// group has wrong enemies enough. A point that gets no record is marked empty.
  void SpawnEnemyFromSpawnPoint();
};

}  // namespace shooter
