#pragma once

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/tappable.h"
#include "engine/render/skeleton_animation.h"
#include "templates/shooter/shooter_enemy_attribute.h"

namespace shooter {

class ShooterFirePoint;
class ShooterGameManager;
class ShooterPlayer;
class ShooterPointAttribute;
class ShooterSpawnPointContainer;

/// A spawned enemy: it walks in from the right holding up its label, stands idle, and when a
/// bullet hits it explodes (a right answer) or flashes and shoots back (a wrong one). When its
/// group is over a wrong enemy turns round, walks away and is destroyed a second after it stops.
class ShooterEnemy : public engine::Component, public engine::Tappable {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // added at spawn
  engine::Ref<ShooterPlayer> PlayerScript;
  engine::Ref<ShooterFirePoint> firePoint;
  engine::Ref<ShooterGameManager> managerScript;
  engine::Ref<ShooterPointAttribute> spawnPoint;
  engine::Ref<ShooterSpawnPointContainer> spawnContainer;
  bool currentlyShoot = false;  // its bullet is on the way to the hero
  int startSpeed = 4;           // units per second at the start of a walk
  int speed = 0;
  bool movingRight = false;
  engine::Vec3 maxPosition{4, 0, 0};  // an entering walk stops once x is at most this x
  bool IsWrongEnemy = false;
  std::shared_ptr<const ShooterEnemyAttribute> enemyAttribute;
  engine::Ref<engine::AudioSource> shootAudio;
  engine::Ref<engine::AudioSource> damageAudio;
  engine::Ref<engine::AudioSource> explodeAudio;

  const engine::MethodTable& Methods() const override;

  /// Takes the record's skeleton, name, sounds, label and skin, occupies its spawn point and
  /// walks in.
  void AssignAttribute(std::shared_ptr<const ShooterEnemyAttribute> attribute);
  void EnterScene();
  void Idle();
  /// Fires back at the hero's fire point; `currentlyShoot` until the bullet arrives or is lost.
  void Shoot();
  /// Turns round, loses its collider and walks away; returns the length of "walk".
  float WalkAwayAnimation();
  void DamageColor();
  void ResetColor();
  void DestroyGameobject();

  /// A bullet hit this wrong enemy: it flashes, shoots back, the hero loses a heart.
  engine::Routine WrongEnemy();
  /// A bullet hit this right enemy: it explodes and its group may end.
  engine::Routine CorrectEnemy();
  engine::Routine DamageAnim();
  /// Plays "walk" while `MovingController` slows the walk down, then "idle".
  engine::Routine EnemyWalkAnim();
  /// Once a second: one unit a second slower, stopped at once at or left of `maxPosition`.
  engine::Routine MovingController();

  static engine::FieldList<ShooterEnemy> ContentFields();

 protected:
  void OnFrame() override;
  void OnPointerPress(const engine::PointerEvent& event) override;

 private:
  engine::SkeletonAnimation& Skeleton() const;
  bool m_leaving = false;  // its delayed destroy is set
};

}  // namespace shooter
