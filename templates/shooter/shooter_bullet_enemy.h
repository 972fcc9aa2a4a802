#pragma once

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace shooter {

class ShooterEnemy;

/// A simpler enemy bullet moved straight to `playerPosition` while its enemy is shooting; there
/// it ends the enemy's shot and destroys itself. Destroyed any other way it ends the shot too.
class ShooterBulletEnemy : public engine::Component {
 public:
  engine::Vec2 playerPosition;  // world
  float speed = 10;             // units per second
  engine::Ref<ShooterEnemy> shooterEnemy;

  static engine::FieldList<ShooterBulletEnemy> ContentFields();

 protected:
  void OnFrame() override;
  void OnDestroy() override;
};

}  // namespace shooter
