/*
 * Moves the hero through a stage run: the run-in, the intro, shots, hits, and the win or lose
 * animation. `RunAnim` blocks shooting and lets `OnFrame` carry the parent object to
 * `endPosition`; on arrival the intro starts, and the intro hook unblocks shooting when that state
 * ends. A shot comes in two steps, aiming in `Shoot` and the bullet in `attack_event`. `OnStart`
 * resolves the references that the other methods use without checking, so it must have succeeded
 * before they are called.
 */
#include "templates/shooter/shooter_player.h"

#include <string>

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "templates/shooter/shooter_fire_point.h"
#include "templates/shooter/shooter_game_manager.h"
#include "templates/shooter/shooter_heart_system.h"
#include "templates/shooter/shooter_player_idle_behaviour.h"
#include "templates/shooter/shooter_player_intro_behaviour.h"

namespace shooter {

namespace {
// At or below this distance, in world units, the run-in counts as finished.
constexpr float kArrived = 0.0001f;
constexpr float kRunAcceleration = 0.03f;  // added to the run-in speed every frame
}  // namespace

engine::FieldList<ShooterPlayer> ShooterPlayer::ContentFields() {
  return {{"totalHeart", &ShooterPlayer::totalHeart, "hearts at the start of a stage run"},
          {"startSpeed", &ShooterPlayer::startSpeed, "run-in speed at its start, units per second"},
          {"startPosition", &ShooterPlayer::startPosition, "where \"Player\" starts a run-in, world"},
          {"endPosition", &ShooterPlayer::endPosition, "where the run-in ends, world"},
          {"bulletColor", &ShooterPlayer::bulletColor, "HTML colour of the bullets; blank: their own"}};
}

const engine::MethodTable& ShooterPlayer::Methods() const {
  static const engine::MethodTable table(Component::Methods(),
                                         {{"attack_event", engine::MethodTable::Bind(&ShooterPlayer::attack_event)}});
  return table;
}

// The hooks use `playerTarget` without a check when their states are entered or left, so they
// receive it here, before `OnStart` triggers the first animation.
void ShooterPlayer::OnEnable() {
  animator = GetComponent<engine::Animator>();
  const engine::Ref<ShooterPlayer> self(*this);
  for (const auto& hook : Object().GetComponents<ShooterPlayerIdleBehaviour>()) hook->playerTarget = self;
  for (const auto& hook : Object().GetComponents<ShooterPlayerIntroBehaviour>()) hook->playerTarget = self;
}

void ShooterPlayer::OnStart() {
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> manager = world.Find("GameManager");
  gameManager = manager ? manager->GetComponent<ShooterGameManager>() : engine::Ref<ShooterGameManager>();
  if (!gameManager) throw engine::MissingReferenceError("no GameManager with a ShooterGameManager");
  skeletonMecanim = GetComponent<engine::SkeletonAnimation>();
  const engine::Ref<engine::SceneObject> hearts = Object().FindChild("Hearts");
  heartSystem = hearts ? hearts->GetComponent<ShooterHeartSystem>() : engine::Ref<ShooterHeartSystem>();
  if (!heartSystem) throw engine::MissingReferenceError("hero " + Object().Path() + " has no Hearts with a ShooterHeartSystem");
  currentHeart = totalHeart;
  speed = startSpeed;
  // It is the parent "Player" that moves; the hero keeps its local place under it.
  PlayerObject().transform.SetPosition(startPosition);
  const engine::Ref<engine::SceneObject> fire = Object().FindChild("FirePoint");
  firePoint = fire ? fire->GetComponent<ShooterFirePoint>() : engine::Ref<ShooterFirePoint>();
  if (!firePoint) throw engine::MissingReferenceError("hero " + Object().Path() + " has no FirePoint with a ShooterFirePoint");
  firePoint->constrainBody = {skeletonMecanim, "body_target"};
  firePoint->constrainHand = {skeletonMecanim, "hand_target"};
  // The sounds are told apart only by the order of the components on the hero: shot, hit, lose.
  // Reordering them swaps the sounds without any error.
  const std::vector<engine::Ref<engine::AudioSource>> sources = Object().GetComponents<engine::AudioSource>();
  if (sources.size() < 3) {
    throw engine::IndexError("hero " + Object().Path() + " has " + std::to_string(sources.size()) +
                             " audio sources; it needs three (shot, hit, lose)");
  }
  shootAudio = sources[0];
  damageAudio = sources[1];
  loseAudio = sources[2];
  // This comes last because it sets the run-in going, and `OnFrame` needs the heart system on
  // arrival.
  RunAnim();
}

engine::SceneObject& ShooterPlayer::PlayerObject() const {
  const engine::Ref<engine::SceneObject> player = Object().Parent();
  if (!player) throw engine::MissingReferenceError("hero " + Object().Path() + " has no parent \"Player\"");
  return *player;
}

void ShooterPlayer::Trigger(const char* name) {
  if (!animator) throw engine::MissingReferenceError("hero " + Object().Path() + " has no Animator");
  animator->SetTrigger(name);
}

float ShooterPlayer::Length(const char* animation) const {
  if (!skeletonMecanim) throw engine::MissingReferenceError("hero " + Object().Path() + " has no SkeletonAnimation");
  return skeletonMecanim->AnimationLength(animation);
}

void ShooterPlayer::OnFrame() {
  if (!m_runningIn) return;
  engine::Transform& player = PlayerObject().transform;
  const engine::Vec3 at = player.Position();
  const engine::Vec3 toEnd = endPosition - at;
  const float distance = toEnd.Length();
  if (distance > kArrived) {
    const float step = speed * static_cast<float>(GetWorld().GetTime().deltaTime);
    // The step is clamped so the hero cannot overshoot. With 8.5 units to go, speed 5 and a frame
    // of 0.02 seconds, the step is 0.1, so 0.1 / 8.5 of the remaining vector is added; the next
    // frame uses speed 5.03.
    player.SetPosition(step >= distance ? endPosition : at + toEnd * (step / distance));
    speed += kRunAcceleration;
    return;
  }
  // Arrived: once per run-in, not on every frame it stands there.
  m_runningIn = false;
  // The heart system hid its own object in its `OnStart`; after later run-ins the hearts are
  // already visible and this changes nothing.
  heartSystem->Object().SetActive(true);
  IntroAnim();
}

void ShooterPlayer::RunAnim() {
  // Stays set through the run-in and the intro, until `ShooterPlayerIntroBehaviour` clears it.
  disableShoot = true;
  m_runningIn = true;
  Trigger("run");
}

float ShooterPlayer::IntroAnim() {
  Trigger("intro");
  return Length("intro");
}

float ShooterPlayer::AttackAnim() {
  Trigger("attack");
  return Length("attack");
}

float ShooterPlayer::WinAnim() {
  Trigger("win");
  disableShoot = true;
  const float winner = gameManager->Stage().PlayWinnerAudio();
  // A result of zero or less means there is no sound to wait for; a "win" animation of 1.5 seconds
  // then gives 3 seconds.
  return winner > 0 ? winner : 2 * Length("win");
}

float ShooterPlayer::LoseAnim() {
  Trigger("lose");
  if (loseAudio && loseAudio->clip) {
    loseAudio->Play();
    return static_cast<float>(loseAudio->ClipLength());
  }
  return 2 * Length("lose");
}

// Restarts the run-in only. The heart count and the broken hearts stay as they are until
// `ResetHeartCount` is called.
void ShooterPlayer::ResetPlayer() {
  speed = startSpeed;
  PlayerObject().transform.SetPosition(startPosition);
  RunAnim();
}

void ShooterPlayer::ResetHeartCount() {
  currentHeart = totalHeart;
  heartSystem->ResetHeart();
}

void ShooterPlayer::Shoot() { Shoot(engine::InputSystem::Of(GetWorld()).Pointers().PrimaryPosition()); }

// `disableShoot` is set here but not tested, so a caller has to test it before calling. The fire
// point learns who is shooting before it is turned towards the target.
void ShooterPlayer::Shoot(engine::Vec2 screen) {
  disableShoot = true;
  ShooterFirePoint& fire = *firePoint;
  fire.myType = UnitType::Player;
  fire.playerScript = engine::Ref<ShooterPlayer>(*this);
  const engine::Ref<engine::Camera> camera = engine::Camera::Main(GetWorld());
  if (!camera) throw engine::MissingReferenceError("no main camera to aim through");
  fire.RotateFirePoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

void ShooterPlayer::attack_event() {
  // The colour is handed over before the spawn, at each shot, so a changed `bulletColor` shows
  // from the next bullet on.
  firePoint->BulletColor() = bulletColor;
  firePoint->SpawnBullet();
  shootAudio->Play();
}

// Needs at least one heart left, and no more hearts than the heart system has children, since
// `ReduceHeart` throws for a number outside its list.
engine::Routine ShooterPlayer::Damage() {
  Trigger("damage");
  damageAudio->Play();
  gameManager->AddFalseCount();
  // Once lowered, the count is also the index of the heart to break: from 3 it becomes 2 and
  // breaks the last child, and from 1 it becomes 0 and breaks the first.
  currentHeart -= 1;
  heartSystem->ReduceHeart(currentHeart);
  // The loss is reported only after the "damage" animation has had its time, so the hit is seen
  // before the stage is lost.
  co_await engine::WaitSeconds(Length("damage"));
  if (currentHeart <= 0) gameManager->LoseConditions();
}

}  // namespace shooter
