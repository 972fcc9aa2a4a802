#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/skeleton_animation.h"

namespace shooter {

class ShooterEnemy;
class ShooterPlayer;

/// Whose fire point a shot comes from.
enum class UnitType { Player = 0, Enemy = 1 };
inline engine::EnumNames ContentEnumNames(UnitType) {
  return {{"Player", UnitType::Player}, {"Enemy", UnitType::Enemy}};
}

/// A transform constraint of a skeleton, named.
struct ShooterConstraint {
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::string name;
  void SetRotateMix(float mix) const;
};

/// State of every fire point of the running player: the colour of the last hero's bullets.
struct ShooterFirePointState {
  std::string bulletColor;
};

/// "FirePoint" of the hero or of an enemy: it turns towards a target and fires copies of
/// `bulletPrefab` along its right-hand direction.
class ShooterFirePoint : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> aimTransform;  // its own object
  ShooterConstraint constrainHand;                // the hero's "hand_target", set by the hero
  ShooterConstraint constrainBody;                // the hero's "body_target", set by the hero
  UnitType myType = UnitType::Player;
  std::shared_ptr<const engine::ObjectTemplate> bulletPrefab;
  engine::Ref<ShooterPlayer> playerScript;
  engine::Ref<ShooterEnemy> enemyScript;

  const engine::MethodTable& Methods() const override;

  /// Turns to face `target` (world); for the hero also bends its aim and starts the attack,
  /// returning its length in seconds; 0 for an enemy.
  float RotateFirePoint(engine::Vec3 target);
  void SpawnBullet();
  /// Aims at `target` and fires at once (the next frame).
  void EnemyShoot(engine::Vec3 target);
  /// Gives the bullet's sprite the colour of the last hero shot, when that reads as a colour.
  void SetBulletColor(engine::SceneObject& bullet);

  /// The class-wide bullet colour.
  std::string& BulletColor() const;

  static engine::FieldList<ShooterFirePoint> ContentFields();

 protected:
  void OnCreate() override;
};

}  // namespace shooter
