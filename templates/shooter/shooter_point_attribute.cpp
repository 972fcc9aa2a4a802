#include "templates/shooter/shooter_point_attribute.h"

#include "templates/shooter/shooter_spawn_point_container.h"

namespace shooter {

void ShooterPointAttribute::SpawnEnemyFromSpawnPoint() {
  ShooterSpawnPointContainer& container = *pointContainerScript;
  ShooterSpawnPointContainer::Record record = container.RandomizeEnemy();
  if (record && record->isWrongEnemy && container.FalseEnemyCountOverload()) record = container.RandomizeOneCorrectEnemy();
  if (!record) {
    // Nothing stands here in this group; left as it was, the point would still count as holding
    // the right enemy it held before (or never held), and the group would never end.
    currentlyEmpty = true;
    isWrongEnemy = false;
    return;
  }
  container.SpawnEnemy(*this, record);
}

}  // namespace shooter
