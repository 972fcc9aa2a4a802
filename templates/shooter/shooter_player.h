#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/render/skeleton_animation.h"

namespace shooter {

class ShooterFirePoint;
class ShooterGameManager;
class ShooterHeartSystem;

/// The hero, "Hero" under the stage's "Player": it runs in from `startPosition` to `endPosition`,
/// plays its intro and then shoots where the child taps an enemy, one shot at a time. Its
/// animator (states with `ShooterPlayerIdleBehaviour` and `ShooterPlayerIntroBehaviour`) drives
/// its skeleton; the attack animation's event `attack_event` fires the bullet.
class ShooterPlayer : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonMecanim;
  engine::Ref<engine::Animator> animator;
  engine::Ref<ShooterFirePoint> firePoint;
  engine::Ref<ShooterGameManager> gameManager;
  int totalHeart = 3;
  int currentHeart = 3;
  engine::Ref<ShooterHeartSystem> heartSystem;
  bool disableShoot = true;  // taps are ignored while set
  float speed = 5;           // run-in, units per second
  float startSpeed = 5;
  engine::Vec3 startPosition{-7, 0, 0};  // of "Player", world
  engine::Vec3 endPosition{1.5f, 0, 0};
  std::string bulletColor;  // HTML colour text
  engine::Ref<engine::AudioSource> shootAudio;
  engine::Ref<engine::AudioSource> damageAudio;
  engine::Ref<engine::AudioSource> loseAudio;

  const engine::MethodTable& Methods() const override;

  /// Aims at the pointer and starts the attack; the bullet leaves at `attack_event`.
  void Shoot();
  /// The same, aimed at a screen point (pixels) such as a press's.
  void Shoot(engine::Vec2 screen);
  void RunAnim();
  /// Each returns seconds: the length of the animation it triggers.
  float IntroAnim();
  float AttackAnim();
  /// The stage's winner sound when it has one, else twice the "win" animation.
  float WinAnim();
  /// The lose sound when there is one, else twice the "lose" animation.
  float LoseAnim();
  void ResetPlayer();
  void ResetHeartCount();
  void attack_event();

  /// Hit by a wrong enemy's bullet: a heart and a wrong answer lost; the stage is lost after the
  /// last heart.
  engine::Routine Damage();

  static engine::FieldList<ShooterPlayer> ContentFields();

 protected:
  void OnEnable() override;
  void OnStart() override;
  /// The run-in.
  void OnFrame() override;

 private:
  engine::SceneObject& PlayerObject() const;
  float Length(const char* animation) const;
  void Trigger(const char* name);

  bool m_runningIn = false;
};

}  // namespace shooter
