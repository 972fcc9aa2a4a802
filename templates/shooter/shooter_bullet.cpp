/*
 * Follows a bullet from its flight to its end, which is reached either by leaving the view or by a
 * first contact. `m_landed` is set on both ways before anything else happens, so a bullet is
 * resolved once. A contact starts the `Hit` routine, which takes the bullet out of play and then
 * waits for the enemy's reaction; `OnDestroy` frees a waiting enemy however the bullet ended.
 */
#include "templates/shooter/shooter_bullet.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "templates/shooter/shooter_enemy.h"
#include "templates/shooter/shooter_player.h"

namespace shooter {

engine::FieldList<ShooterBullet> ShooterBullet::ContentFields() {
  return {{"bulletSpeed", &ShooterBullet::bulletSpeed, "the push its fire point gives it, units per second at mass 1"}};
}

void ShooterBullet::OnStart() {
  sprite = GetComponent<engine::SpriteRenderer>();
  circleCollider = GetComponent<engine::CircleCollider2D>();
}

void ShooterBullet::OnFrame() {
  if (m_landed) return;
  const engine::Ref<engine::Camera> camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  const engine::Vec3 seen = camera->WorldToViewportPoint(GetTransform().Position());
  // The view spans 0 to 1 on both axes, edges included: x = 1 still flies, x = 1.01 is lost.
  if (seen.x < 0 || seen.x > 1 || seen.y < 0 || seen.y > 1) {
    m_landed = true;
    Lose();
  }
}

void ShooterBullet::OnContactBegin(engine::SceneObject& other) {
  // Only the first contact counts: the bullet stops there, even when it met two at once.
  if (m_landed) return;
  m_landed = true;
  StartRoutine(Hit(engine::Ref<engine::SceneObject>(other)));
}

// Hides the bullet and ends its physics while the object lives on for the routine. `rb` is not
// looked up in `OnStart`, so it must have been set before the first contact.
void ShooterBullet::Disable() {
  sprite->SetEnabled(false);
  circleCollider->SetEnabled(false);
  GetWorld().Destroy(*rb);
}

void ShooterBullet::Lose() {
  // A hero with no hearts left stays unable to shoot.
  if (shooterPlayer && shooterPlayer->currentHeart > 0) shooterPlayer->disableShoot = false;
  GetWorld().Destroy(Object());
}

engine::Routine ShooterBullet::Hit(engine::Ref<engine::SceneObject> other) {
  Disable();
  engine::SceneObject& target = *other;
  const engine::Ref<engine::SceneObject> parent = target.Parent();
  if (parent && parent->name == "Enemy") {
    const engine::Ref<ShooterEnemy> found = target.GetComponent<ShooterEnemy>();
    if (!found) throw engine::MissingReferenceError(target.Path() + " under Enemy has no ShooterEnemy");
    ShooterEnemy& enemy = *found;
    enemy.damageAudio->Play();
    if (enemy.IsWrongEnemy) {
      // A wrong enemy's reaction does not give the shot back here, unlike the branch below.
      co_await enemy.StartRoutine(enemy.WrongEnemy());
    } else {
      co_await enemy.StartRoutine(enemy.CorrectEnemy());
      shooterPlayer->disableShoot = false;
    }
    // Destroyed only after the wait, because the routine still uses the bullet's own fields until
    // then.
    GetWorld().Destroy(Object());
  } else if (target.name == "Hero") {
    shooterEnemy->currentlyShoot = false;
    const engine::Ref<ShooterPlayer> hero = target.GetComponent<ShooterPlayer>();
    if (!hero) throw engine::MissingReferenceError(target.Path() + " has no ShooterPlayer");
    hero->damageAudio->Play();
    GetWorld().Destroy(Object());
  } else {
    // Neither an enemy nor the hero: the shot is lost rather than left waiting for ever.
    Lose();
  }
}

void ShooterBullet::OnDestroy() {
  if (shooterEnemy && shooterEnemy->currentlyShoot) shooterEnemy->currentlyShoot = false;
}

}  // namespace shooter
