/*
 * Runs one spawned enemy from the moment its record is applied until its object is destroyed.
 * AssignAttribute sets up skeleton, sounds, fire point and label, then starts the walk;
 * MovingController lowers `speed` once a second while OnFrame turns it into movement. A hit plays
 * out in CorrectEnemy, which destroys the enemy, or in WrongEnemy, which fires back and waits on
 * `currentlyShoot`. WalkAwayAnimation reuses the same walk for leaving. `spawnPoint` must be set
 * before AssignAttribute, and so must `spawnContainer` for a wrong enemy.
 */
#include "templates/shooter/shooter_enemy.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/bone_follower.h"
#include "engine/render/text_mesh.h"
#include "framework/stage_attribute.h"
#include "templates/shooter/shooter_fire_point.h"
#include "templates/shooter/shooter_game_manager.h"
#include "templates/shooter/shooter_player.h"
#include "templates/shooter/shooter_point_attribute.h"
#include "templates/shooter/shooter_spawn_point_container.h"

namespace shooter {

namespace {
constexpr int kWalkAwaySpeed = 4;
constexpr const char* kLabelBone = "number";
}  // namespace

engine::FieldList<ShooterEnemy> ShooterEnemy::ContentFields() {
  return {{"startSpeed", &ShooterEnemy::startSpeed, "units per second when it starts walking in"},
          {"maxPosition", &ShooterEnemy::maxPosition, "walking in, it stops at the first whole second at or left of this x"}};
}

const engine::MethodTable& ShooterEnemy::Methods() const {
  static const engine::MethodTable table(
      Component::Methods(), {{"Idle", engine::MethodTable::Bind(&ShooterEnemy::Idle)},
                             {"DestroyGameobject", engine::MethodTable::Bind(&ShooterEnemy::DestroyGameobject)}});
  return table;
}

engine::SkeletonAnimation& ShooterEnemy::Skeleton() const {
  if (!skeletonAnimation) throw engine::MissingReferenceError("enemy " + Object().Path() + " has no skeleton yet");
  return *skeletonAnimation;
}

void ShooterEnemy::AssignAttribute(std::shared_ptr<const ShooterEnemyAttribute> attribute) {
  if (!attribute) throw engine::MissingReferenceError("enemy " + Object().Path() + " got no ShooterEnemyAttribute");
  if (!attribute->skeletonDataAsset) {
    throw engine::MissingReferenceError("the enemy record '" + attribute->enemyName + "' has no skeletonDataAsset");
  }
  // The record is checked before this point, so a bad one leaves the enemy unchanged; the later
  // checks throw with part of the set-up already done.
  engine::SceneObject& self = Object();
  enemyAttribute = attribute;
  skeletonAnimation = self.GetComponent<engine::SkeletonAnimation>();
  if (!skeletonAnimation) skeletonAnimation = self.AddComponent<engine::SkeletonAnimation>();
  skeletonAnimation->SetSkeletonData(attribute->skeletonDataAsset);
  const engine::Ref<engine::SceneObject> text = self.FindChild("Text");
  if (!text) throw engine::MissingReferenceError("enemy " + self.Path() + " has no child Text");
  engine::Ref<engine::BoneFollower> follower = text->GetComponent<engine::BoneFollower>();
  if (!follower) follower = text->AddComponent<engine::BoneFollower>();
  follower->skeleton = skeletonAnimation;
  follower->boneName = kLabelBone;
  self.name = attribute->enemyName;
  IsWrongEnemy = attribute->isWrongEnemy;

  // The audio sources are told apart only by their order: hit, explosion, shot. Extra ones are
  // left alone.
  const std::vector<engine::Ref<engine::AudioSource>> sources = self.GetComponents<engine::AudioSource>();
  if (sources.size() < 3) {
    throw engine::IndexError("enemy " + self.Path() + " has " + std::to_string(sources.size()) +
                             " audio sources; it needs three (hit, explosion, shot)");
  }
  sources[0]->clip = attribute->damageAudio;
  sources[1]->clip = attribute->explodeAudio;
  sources[2]->clip = attribute->shootAudio;
  damageAudio = sources[0];
  explodeAudio = sources[1];
  shootAudio = sources[2];

  const engine::Ref<engine::SceneObject> fire = self.FindChild("FirePoint");
  firePoint = fire ? fire->GetComponent<ShooterFirePoint>() : engine::Ref<ShooterFirePoint>();
  if (!firePoint) throw engine::MissingReferenceError("enemy " + self.Path() + " has no FirePoint with a ShooterFirePoint");
  // `myType` defaults to Player; left at that, RotateFirePoint would go on to the constraints and
  // `playerScript` that only the hero has.
  firePoint->myType = UnitType::Enemy;
  firePoint->enemyScript = engine::Ref<ShooterEnemy>(*this);

  ShooterPointAttribute& point = *spawnPoint;
  point.currentlyEmpty = false;
  point.isWrongEnemy = IsWrongEnemy;

  const engine::Ref<engine::TextMesh> label = text->GetComponent<engine::TextMesh>();
  if (!label) throw engine::MissingReferenceError("enemy " + self.Path() + " has no TextMesh on its Text");
  label->text = attribute->textValue;
  follower->Follow();
  if (!attribute->skinValue.empty()) skeletonAnimation->SetSkin(attribute->skinValue);

  if (IsWrongEnemy) spawnContainer->falseEnemiesSpawned.emplace_back(*this);
  EnterScene();
}

void ShooterEnemy::EnterScene() {
  speed = startSpeed;
  StartRoutine(EnemyWalkAnim());
}

void ShooterEnemy::Idle() { Skeleton().SetAnimation(0, "idle", true); }

void ShooterEnemy::OnFrame() {
  // Along its own left: into the screen while it faces left, away once turned round.
  GetTransform().Translate({-static_cast<float>(speed) * static_cast<float>(GetWorld().GetTime().deltaTime), 0, 0});
  // `m_leaving` makes the delayed destroy a single request, although the enemy stands still for
  // many frames during that second. One that stopped while entering has `movingRight` false and
  // stays.
  if (movingRight && speed <= 0 && !m_leaving) {
    m_leaving = true;
    DestroyGameobject();
  }
}

void ShooterEnemy::DestroyGameobject() { GetWorld().DestroyAfter(Object(), 1.0); }

void ShooterEnemy::OnPointerPress(const engine::PointerEvent& event) {
  ShooterPlayer& hero = *PlayerScript;
  if (!hero.disableShoot && hero.currentHeart > 0) hero.Shoot(event.position);
}

void ShooterEnemy::Shoot() {
  shootAudio->Play();
  const ShooterPlayer& hero = *PlayerScript;
  firePoint->EnemyShoot(hero.firePoint->Object().transform.Position());
  currentlyShoot = true;
}

float ShooterEnemy::WalkAwayAnimation() {
  // Half a turn about y points the object's own left to the right of the world, so the unchanged
  // step in OnFrame now carries it away.
  GetTransform().Rotate({0, 180, 0});
  if (const engine::Ref<engine::Collider2D> collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  movingRight = true;
  // Set in the same call as `movingRight`, because OnFrame takes a stopped enemy with that flag as
  // one that has finished leaving.
  speed = kWalkAwaySpeed;
  StartRoutine(EnemyWalkAnim());
  return Skeleton().AnimationLength("walk");
}

void ShooterEnemy::DamageColor() { Skeleton().color = {1, 0, 0, 0.5f}; }

void ShooterEnemy::ResetColor() { Skeleton().color = {1, 1, 1, 1}; }

engine::Routine ShooterEnemy::WrongEnemy() {
  managerScript->Stage().PlayWrongSound();
  co_await DamageAnim();
  Skeleton().SetAnimation(0, "attack", false);
  Shoot();
  // Has to follow Shoot, which raises the flag; any earlier the condition would already hold and
  // the hero would be hurt with no shot fired.
  co_await engine::WaitUntil([this] { return !currentlyShoot; });
  ShooterPlayer& hero = *PlayerScript;
  const engine::RoutineHandle damage = hero.StartRoutine(hero.Damage());
  co_await damage;
  Idle();
  // The reference is tested again because the hero may have gone during the waits. After the last
  // heart is lost, shooting is not enabled again.
  if (PlayerScript && PlayerScript->currentHeart > 0) PlayerScript->disableShoot = false;
}

engine::Routine ShooterEnemy::CorrectEnemy() {
  managerScript->Stage().PlayCorrectSound();
  Skeleton().SetAnimation(0, "explode", false);
  Object().FindChild("Text")->SetActive(false);
  explodeAudio->Play();
  co_await engine::WaitSeconds(0.5);
  // The spot is freed before the container is asked to change groups, so it no longer counts as
  // taken by then.
  spawnPoint->currentlyEmpty = true;
  GetWorld().Destroy(Object());
  spawnContainer->ChangeEnemiesGroup();
}

// Two flashes of half-transparent red, 0.2 seconds each and 0.2 seconds apart, so WrongEnemy goes
// on after about 0.6 seconds with the normal colour back.
engine::Routine ShooterEnemy::DamageAnim() {
  DamageColor();
  co_await engine::WaitSeconds(0.2);
  ResetColor();
  co_await engine::WaitSeconds(0.2);
  DamageColor();
  co_await engine::WaitSeconds(0.2);
  ResetColor();
}

engine::Routine ShooterEnemy::EnemyWalkAnim() {
  Skeleton().SetAnimation(0, "walk", true);
  co_await MovingController();
}

engine::Routine ShooterEnemy::MovingController() {
  // Starting at x 10 with speed 4 and `maxPosition.x` 4, x is about 6 after one second and speed
  // drops to 3; after two seconds x is about 3, so it stops there, slightly past the limit. If x
  // stays right of the limit, speed runs 4, 3, 2, 1 and the walk ends after four seconds and about
  // 10 units.
  while (true) {
    co_await engine::WaitSeconds(1);
    speed -= 1;
    if (GetTransform().Position().x <= maxPosition.x) speed = 0;
    if (speed <= 0) {
      Idle();
      co_return;
    }
  }
}

}  // namespace shooter
