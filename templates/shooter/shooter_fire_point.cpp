/*
 * Aims a fire point and launches bullets from it, for the hero and for enemies alike.
 * RotateFirePoint turns the object towards the target, and SpawnBullet later reads position and
 * direction back from that same transform, so aiming has to come first. `myType` decides whether
 * the hero's constraints and attack animation take part and which shooter the bullet is given. The
 * bullet colour lives in the world's state and is shared by the fire points there.
 */
#include "templates/shooter/shooter_fire_point.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/content/color.h"
#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "templates/shooter/shooter_bullet.h"
#include "templates/shooter/shooter_bullet_enemy.h"
#include "templates/shooter/shooter_enemy.h"
#include "templates/shooter/shooter_player.h"

namespace shooter {

namespace {

bool IsBlank(const std::string& text) {
  for (const char c : text) {
    // The cast matters: `isspace` is undefined for negative values, which a plain char can hold.
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void ShooterConstraint::SetRotateMix(float mix) const {
  if (!skeleton) throw engine::MissingReferenceError("no skeleton for the constraint '" + name + "'");
  const engine::SkeletonAnimation& shown = *skeleton;
  if (!shown.skeletonData || shown.skeletonData->FindTransformConstraint(name) < 0) {
    throw engine::MissingReferenceError("the skeleton on " + shown.Object().Path() + " has no transform constraint '" +
                                        name + "'");
  }
  skeleton->SetTransformConstraintMix(name, mix);
}

engine::FieldList<ShooterFirePoint> ShooterFirePoint::ContentFields() {
  return {{"myType", &ShooterFirePoint::myType, "whose fire point it is; an enemy's is set when it spawns"},
          {"bulletPrefab", &ShooterFirePoint::bulletPrefab, "the bullet's object template"}};
}

const engine::MethodTable& ShooterFirePoint::Methods() const {
  static const engine::MethodTable table(Component::Methods(),
                                         {{"SpawnBullet", engine::MethodTable::Bind(&ShooterFirePoint::SpawnBullet)}});
  return table;
}

std::string& ShooterFirePoint::BulletColor() const { return GetWorld().State<ShooterFirePointState>().bulletColor; }

void ShooterFirePoint::OnCreate() { aimTransform = engine::Ref<engine::SceneObject>(Object()); }

float ShooterFirePoint::RotateFirePoint(engine::Vec3 target) {
  engine::Transform& aim = aimTransform->transform;
  engine::Vec3 direction = target - aim.Position();
  const float length = direction.Length();
  // A target on the aim point itself has no direction; skipping the division keeps the vector zero
  // and the angle comes out as 0. For an offset of (3, 4, 0) the length is 5, the direction (0.6,
  // 0.8, 0), the angle about 53 degrees and the hero's mix -0.8.
  if (length > 0) direction = direction * (1 / length);
  const float angle = std::atan2(direction.y, direction.x) * (180.0f / std::numbers::pi_v<float>);
  aim.SetEulerAngles({0, 0, angle});
  if (myType != UnitType::Player) return 0;
  constrainHand.SetRotateMix(-direction.y);
  constrainBody.SetRotateMix(-direction.y);
  return playerScript->AttackAnim();
}

void ShooterFirePoint::SpawnBullet() {
  if (!bulletPrefab) throw engine::MissingReferenceError("ShooterFirePoint on " + Object().Path() + " has no bulletPrefab");
  const engine::Transform& aim = aimTransform->transform;
  engine::SceneObject& copy = GetWorld().Instantiate(bulletPrefab->Root(), aim.Position(), aim.EulerAngles());
  SetBulletColor(copy);
  const engine::Ref<ShooterBulletEnemy> simple = copy.GetComponent<ShooterBulletEnemy>();
  // A bullet may carry either script or both; with only this one it needs no impulse and the
  // method ends early.
  if (simple && myType == UnitType::Enemy) simple->shooterEnemy = enemyScript;
  const engine::Ref<ShooterBullet> found = copy.GetComponent<ShooterBullet>();
  if (!found) {
    // The simpler enemy bullet moves itself.
    if (simple) return;
    throw engine::MissingReferenceError("the bullet template " + bulletPrefab->Root().name + " has no ShooterBullet");
  }
  ShooterBullet& bullet = *found;
  bullet.rb = copy.GetComponent<engine::RigidBody2D>();
  if (myType == UnitType::Player) {
    bullet.shooterPlayer = playerScript;
  } else {
    bullet.shooterEnemy = enemyScript;
  }
  // Right is the direction RotateFirePoint turned towards the target, so the impulse sends the
  // bullet there.
  const engine::Vec3 right = aim.Right();
  bullet.rb->AddImpulse(engine::Vec2{right.x, right.y} * bullet.bulletSpeed);
}

// The aim is turned at once, while the bullet waits for the returned delay. SpawnBullet is found
// by name, so the string must match its entry in Methods.
void ShooterFirePoint::EnemyShoot(engine::Vec3 target) { CallLater("SpawnBullet", RotateFirePoint(target)); }

void ShooterFirePoint::SetBulletColor(engine::SceneObject& bullet) {
  const std::string& text = BulletColor();
  // A blank or unreadable colour leaves the sprite as the template has it.
  if (IsBlank(text)) return;
  const std::optional<engine::Color> color = engine::ParseHtmlColor(text);
  if (!color) return;
  if (const engine::Ref<engine::SpriteRenderer> sprite = bullet.GetComponent<engine::SpriteRenderer>()) sprite->color = *color;
}

}  // namespace shooter
