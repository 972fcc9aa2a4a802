/*
 * Moves a bullet in a straight line by a step per frame and lowers its enemy's `currentlyShoot` on
 * arrival or destruction. That flag also gates the movement: while it is down, the bullet stands
 * still.
 */
#include "templates/shooter/shooter_bullet_enemy.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/shooter/shooter_enemy.h"

namespace shooter {

namespace {
constexpr float kArrived = 0.5f;
}  // namespace

engine::FieldList<ShooterBulletEnemy> ShooterBulletEnemy::ContentFields() {
  return {{"playerPosition", &ShooterBulletEnemy::playerPosition, "where it flies, world"},
          {"speed", &ShooterBulletEnemy::speed, "units per second"}};
}

void ShooterBulletEnemy::OnFrame() {
  if (!shooterEnemy || !shooterEnemy->currentlyShoot) return;
  engine::Transform& transform = GetTransform();
  const engine::Vec3 at = transform.Position();
  const engine::Vec2 toTarget{playerPosition.x - at.x, playerPosition.y - at.y};
  const float distance = toTarget.Length();
  const float step = speed * static_cast<float>(GetWorld().GetTime().deltaTime);
  // At speed 10 and a frame of 0.02 seconds the step is 0.2, so 5 units become 4.8. A step that
  // reaches the target lands on it exactly, which also avoids dividing by a zero distance.
  const engine::Vec2 move = step >= distance ? toTarget : toTarget * (step / distance);
  transform.SetPosition({at.x + move.x, at.y + move.y, at.z});
  if (distance - step < kArrived) {
    shooterEnemy->currentlyShoot = false;
    GetWorld().Destroy(Object());
  }
}

void ShooterBulletEnemy::OnDestroy() {
  if (shooterEnemy) shooterEnemy->currentlyShoot = false;
}

}  // namespace shooter
