/*
 * Supplies the skeletons, clips, enemy records and the playable game that the shooter tests share.
 * The constructor builds templates, camera and stages, adds the game manager last and runs one
 * frame, after which the first stage's enemies can be queried. Tests then drive it with Tap,
 * Steps, Seconds and Until. The accessors start from the manager's active stage on each call, so
 * they follow a stage change, while a reference kept from an earlier call does not. World and
 * templates live as long as the game object.
 */
#pragma once

// A shooter game built in code, played through the engine's physics and pointer input at fixed
// 1/60 s steps: a camera, "Game" with the game manager, and stages whose hero (with animator,
// skeleton, hearts and fire point) stands under "Player" while enemies of a pool walk in to the
// stage's spawn points.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/content/object_template.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/stage_attribute.h"
#include "templates/shooter/shooter_bullet.h"
#include "templates/shooter/shooter_enemy.h"
#include "templates/shooter/shooter_enemy_attribute.h"
#include "templates/shooter/shooter_fire_point.h"
#include "templates/shooter/shooter_game_manager.h"
#include "templates/shooter/shooter_heart_system.h"
#include "templates/shooter/shooter_player.h"
#include "templates/shooter/shooter_player_idle_behaviour.h"
#include "templates/shooter/shooter_player_intro_behaviour.h"
#include "templates/shooter/shooter_point_attribute.h"
#include "templates/shooter/shooter_spawn_point_container.h"

namespace shooter_test {

using shooter::ShooterEnemyAttribute;

// The length is given as samples at 22050 per second, cut to a whole number: 0.5 s becomes 11025
// samples.
inline std::shared_ptr<const engine::AudioClip> Clip(double seconds) {
  return std::make_shared<engine::AudioClip>("s.wav", "", static_cast<std::int64_t>(seconds * 22050), 22050, 1);
}

// Sets just a name and a length. The game's timing depends on the lengths, so the animations need
// no movement.
inline engine::SkeletonAnimationDef Animation(const std::string& name, float seconds) {
  engine::SkeletonAnimationDef animation;
  animation.name = name;
  animation.duration = seconds;
  return animation;
}

// Prepares the data in place and returns the same pointer, so a builder can end with it. Faults
// mark the test as failed but do not stop it.
inline std::shared_ptr<engine::SkeletonData> Prepared(std::shared_ptr<engine::SkeletonData> data) {
  std::vector<std::string> faults;
  data->Prepare(faults);
  EXPECT_TRUE(faults.empty());
  return data;
}

/// An enemy's skeleton: a bone "number" for the label and the four animations an enemy plays.
inline std::shared_ptr<engine::SkeletonData> EnemySkeleton() {
  // New data on each call, so a test may change or replace one enemy's skeleton without touching
  // another's.
  auto data = std::make_shared<engine::SkeletonData>();
  data->bones = {{"root", "", 0, 0, 0, 1, 1, 0}, {"number", "root", 0, 1.5f, 0, 1, 1, 0}};
  data->skins = {{"default", {}}, {"blue", {}}};
  data->animations = {Animation("walk", 1), Animation("idle", 1), Animation("attack", 0.3f), Animation("explode", 0.5f)};
  return Prepared(data);
}

/// The hero's skeleton: an arm aimed through two constraints and the animations whose lengths
/// the hero reads; "attack" fires `attack_event` at 0.1 s.
inline std::shared_ptr<engine::SkeletonData> HeroSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->bones = {{"root", "", 0, 0, 0, 1, 1, 0}, {"body", "root", 0, 1, 0, 1, 1, 0},
                 {"arm", "body", 0, 0.5f, 0, 1, 1, 0.5f}, {"aim", "root", 0, 1.5f, 0, 1, 1, 0}};
  // The order counts: the contract test removes "body_target" by dropping the last entry. The aim
  // test reads the mix of both constraints by these names.
  data->transformConstraints = {{"hand_target", "arm", "aim", 0, 0, 0}, {"body_target", "body", "aim", 0, 0, 0}};
  engine::SkeletonAnimationDef attack = Animation("attack", 0.4f);
  // The hero's bullet hangs on this event, 0.1 s into a 0.4 s attack; tests that count bullets
  // wait longer than that before they look.
  attack.events = {{0.1f, "attack_event", ""}};
  // Tests rely on these lengths: without a sound the game waits twice the animation, so "win"
  // gives 2 s to the next stage and "lose" gives 1.5 s to the restart.
  data->animations = {Animation("run", 0.5f), Animation("intro", 0.5f), Animation("idle", 1), attack,
                      Animation("damage", 0.5f), Animation("win", 1), Animation("lose", 0.75f)};
  return Prepared(data);
}

// The name serves as record name and as label text, and tests find the spawned enemy object by it,
// so names within a pool should differ. The result is not const, which lets a test swap a part
// before the record enters a pool.
inline std::shared_ptr<ShooterEnemyAttribute> Kind(const std::string& name, bool wrong) {
  auto kind = std::make_shared<ShooterEnemyAttribute>();
  kind->enemyName = name;
  kind->isWrongEnemy = wrong;
  kind->skeletonDataAsset = EnemySkeleton();
  kind->damageAudio = Clip(0.2);
  kind->explodeAudio = Clip(0.3);
  kind->shootAudio = Clip(0.2);
  kind->textValue = name;
  return kind;
}

struct StageSetup {
  std::vector<engine::Vec3> points;                            // spawn points, in spawning order
  std::vector<std::shared_ptr<const ShooterEnemyAttribute>> pool;
  // As the last field with a default it can be left out of a setup list, as most tests do.
  double winnerSeconds = 0.5;                                  // 0: no winner clip
};

// The world is declared before the input driver because the driver is constructed from it; members
// are initialized in declaration order.
struct ShooterGame {
  engine::World world;
  engine::InputDriver input{world};
  std::vector<std::string> exceptions;  // messages of the exceptions logged
  std::vector<std::string> errors;      // of the errors logged
  std::shared_ptr<const engine::ObjectTemplate> heroBullet;
  std::shared_ptr<const engine::ObjectTemplate> enemyBullet;
  std::shared_ptr<const engine::ObjectTemplate> enemyTemplate;

  // The seed is fixed unless a test passes one, so a run can be repeated; the group test goes
  // through several seeds on purpose.
  explicit ShooterGame(const std::vector<StageSetup>& stages, std::uint64_t seed = 1) : world(Options(seed)) {
    world.SetScreen({1280, 720});
    // The handler keeps this object's address, so the game must stay where it was built for as
    // long as the world logs. Messages of other types are ignored.
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Exception) exceptions.push_back(message);
      if (type == engine::LogType::Error) errors.push_back(message);
    });
    heroBullet = BulletTemplate("HeroBullet");
    // Must come before EnemyTemplate, which copies this pointer into the enemy's fire point; in
    // the other order enemies would have no bullet.
    enemyBullet = BulletTemplate("EnemyBullet");
    enemyTemplate = EnemyTemplate();
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
    engine::SceneObject& game = world.CreateObject("Game");
    // The object is created here but gets its component after the stages.
    engine::SceneObject& managerObject = world.CreateObject("GameManager", &game);
    world.CreateObject("Background", &game);
    engine::SceneObject& stageRoot = world.CreateObject("Stage");
    for (std::size_t s = 0; s < stages.size(); ++s) AddStage(stageRoot, "Stage" + std::to_string(s + 1), stages[s]);
    // Last, as in a loaded scene the stages are all there when the game manager is created.
    managerObject.AddComponent<shooter::ShooterGameManager>();
    // The first frame starts the game, so a test finds an active stage with its first group right
    // after construction.
    world.Step();
  }

  // Static because it is called in the initializer list, before the world exists.
  static engine::WorldOptions Options(std::uint64_t seed) {
    engine::WorldOptions options;
    options.echoLog = false;
    options.seed = seed;
    return options;
  }

  // Static, so the contract test can use it without a game. The tests find the bullets in flight
  // under the template's name with "(Clone)" added.
  static std::shared_ptr<const engine::ObjectTemplate> BulletTemplate(const std::string& name) {
    auto root = std::make_unique<engine::SceneObject>(name);
    root->AddComponent<engine::SpriteRenderer>();
    // Without gravity the bullet does not drop on its way, so its course depends on the aim alone.
    root->AddComponent<engine::RigidBody2D>().gravityScale = 0;
    root->AddComponent<engine::CircleCollider2D>().SetRadius(0.15f);
    root->AddComponent<shooter::ShooterBullet>();
    return std::make_shared<engine::ObjectTemplate>("templates/" + name + ".json", std::move(root));
  }

  // Not static, unlike BulletTemplate, since it reads the enemyBullet member.
  std::shared_ptr<const engine::ObjectTemplate> EnemyTemplate() {
    auto root = std::make_unique<engine::SceneObject>("Enemy");
    root->AddComponent<shooter::ShooterEnemy>();
    engine::CapsuleCollider2D& body = root->AddComponent<engine::CapsuleCollider2D>();
    body.SetSize({1, 2});
    // A capsule 2 high moved up by 1 spans 0 to 2 above the object's origin, which puts the origin
    // at the feet.
    body.SetOffset({0, 1});
    // Three sources, as in the contract scene, kept from playing by themselves when an enemy is
    // spawned.
    for (int i = 0; i < 3; ++i) root->AddComponent<engine::AudioSource>().playOnStart = false;
    auto fire = std::make_unique<engine::SceneObject>("FirePoint");
    // Clear of the enemy's own body: the capsule reaches 0.5 to the left, and a bullet of radius
    // 0.15 centred at 0.9 begins at 0.75.
    fire->transform.SetLocalPosition({-0.9f, 1, 0});
    fire->AddComponent<shooter::ShooterFirePoint>().bulletPrefab = enemyBullet;
    root->AddChild(std::move(fire));
    auto text = std::make_unique<engine::SceneObject>("Text");
    text->AddComponent<engine::TextMesh>();
    root->AddChild(std::move(text));
    return std::make_shared<engine::ObjectTemplate>("templates/enemy.json", std::move(root));
  }

  /// Adds a T set up by `setup` before it becomes live, as a loaded one is.
  template <class T, class Setup>
  static T& Add(engine::SceneObject& object, Setup setup) {
    std::unique_ptr<T> made = engine::MakeComponent<T>();
    setup(*made);
    return static_cast<T&>(object.AddComponent(std::move(made)));
  }

  static void HeroAnimator(engine::Animator& animator) {
    using engine::AnimatorConditionMode;
    // The lengths repeat those in HeroSkeleton. Change both together, or the animator and the
    // skeleton would disagree about when a state ends.
    animator.states = {{"run", "run", 0.5f, 1, true},     {"intro", "intro", 0.5f, 1, false},
                       {"idle", "idle", 1, 1, true},       {"attack", "attack", 0.4f, 1, false},
                       {"damage", "damage", 0.5f, 1, false}, {"win", "win", 1, 1, false},
                       {"lose", "lose", 0.75f, 1, false}};
    for (const char* trigger : {"run", "intro", "attack", "damage", "win", "lose", "reset"}) {
      animator.parameters.push_back({trigger, engine::AnimatorParameterType::Trigger, 0});
    }
    // A transition's condition list with a single trigger in it.
    const auto on = [](const char* trigger) {
      return std::vector<engine::AnimatorCondition>{{trigger, AnimatorConditionMode::If, 0}};
    };
    // Attack, damage, win and lose can start from wherever the hero is, while the intro follows
    // the run alone. Intro, attack and damage carry no condition and go on to idle by themselves.
    // "lose" waits for the reset trigger, which sends the hero back to the run for a restart.
    animator.transitions = {{"AnyState", "attack", on("attack")}, {"AnyState", "damage", on("damage")},
                            {"AnyState", "win", on("win")},       {"AnyState", "lose", on("lose")},
                            {"run", "intro", on("intro")},        {"intro", "idle", {}, true, 1},
                            {"attack", "idle", {}, true, 1},      {"damage", "idle", {}, true, 1},
                            {"lose", "run", on("reset")}};
  }

  // Must run before the manager component is added. The object names matter, because the accessors
  // and Tap find the hero, the enemies and the spawn points by path.
  void AddStage(engine::SceneObject& stageRoot, const std::string& name, const StageSetup& setup) {
    engine::SceneObject& stage = world.CreateObject(name, &stageRoot);
    stage.AddComponent<framework::StageAttribute>();
    for (int i = 0; i < 4; ++i) {
      engine::AudioSource& source = stage.AddComponent<engine::AudioSource>();
      source.playOnStart = false;
      // The source at index 1 is the winner sound. With 0 seconds it gets no clip, which makes the
      // game fall back on the length of the "win" animation.
      source.clip = i == 1 ? (setup.winnerSeconds > 0 ? Clip(setup.winnerSeconds) : nullptr) : Clip(0.5);
    }
    engine::SceneObject& player = world.CreateObject("Player", &stage);
    engine::SceneObject& hero = world.CreateObject("Hero", &player);
    hero.transform.SetLocalPosition({-4, -1, 0});
    Add<engine::Animator>(hero, HeroAnimator);
    engine::SkeletonAnimation& skeleton = hero.AddComponent<engine::SkeletonAnimation>();
    skeleton.useAnimator = true;
    skeleton.SetSkeletonData(HeroSkeleton());
    engine::CapsuleCollider2D& body = hero.AddComponent<engine::CapsuleCollider2D>();
    body.SetSize({1, 2});
    body.SetOffset({0, 1});
    for (int i = 0; i < 3; ++i) {
      engine::AudioSource& source = hero.AddComponent<engine::AudioSource>();
      source.playOnStart = false;
      source.clip = i == 2 ? nullptr : Clip(0.2);  // no lose sound: the "lose" animation twice
    }
    hero.AddComponent<shooter::ShooterPlayerIdleBehaviour>();
    hero.AddComponent<shooter::ShooterPlayerIntroBehaviour>();
    // After the parts it takes when it is enabled, as a loaded scene has them all by then.
    hero.AddComponent<shooter::ShooterPlayer>().bulletColor = "#FFCC00";
    engine::SceneObject& hearts = world.CreateObject("Hearts", &hero);
    hearts.AddComponent<shooter::ShooterHeartSystem>();
    for (int i = 1; i <= 3; ++i) {
      // A heart has one state, its breaking. Broken() takes an enabled animator as the sign that
      // it has begun.
      Add<engine::Animator>(world.CreateObject("Heart" + std::to_string(i), &hearts),
                            [](engine::Animator& heart) { heart.states = {{"Break", "Heart_Break", 0.5f, 1, false}}; });
    }
    engine::SceneObject& fire = world.CreateObject("FirePoint", &hero);
    // In front of the hero's capsule: 0.8 less the bullet's radius of 0.15 is 0.65, beyond the
    // body's 0.5, so a shot does not begin inside the hero.
    fire.transform.SetLocalPosition({0.8f, 1, 0});
    fire.AddComponent<shooter::ShooterFirePoint>().bulletPrefab = heroBullet;
    world.CreateObject("Enemy", &stage);
    engine::SceneObject& points = world.CreateObject("SpawnPoints", &stage);
    shooter::ShooterSpawnPointContainer& container = points.AddComponent<shooter::ShooterSpawnPointContainer>();
    container.enemyprefab = enemyTemplate;
    container.enemies = setup.pool;
    // Two copies of the same pool. Records leave enemies as they are shown, and after a restart
    // the pool is whole again less the new group, so the starting list has to be given too.
    container.startEnemiesData = setup.pool;
    for (std::size_t i = 0; i < setup.points.size(); ++i) {
      engine::SceneObject& point = world.CreateObject("Point" + std::to_string(i + 1), &points);
      // These are world positions, so they hold wherever the stage stands.
      point.transform.SetPosition(setup.points[i]);
      point.AddComponent<shooter::ShooterPointAttribute>();
    }
  }

  shooter::ShooterGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<shooter::ShooterGameManager>();
  }
  // Needs an active stage. The result changes when the manager moves on, so do not keep it across
  // a win.
  engine::SceneObject& Stage() { return *Manager().ActiveStage(); }
  shooter::ShooterPlayer& Hero() { return *Stage().FindPath("Player/Hero")->GetComponent<shooter::ShooterPlayer>(); }
  shooter::ShooterSpawnPointContainer& Container() {
    return *Stage().FindChild("SpawnPoints")->GetComponent<shooter::ShooterSpawnPointContainer>();
  }
  /// The live enemies under the active stage's "Enemy", in child order.
  std::vector<engine::Ref<shooter::ShooterEnemy>> Enemies() {
    std::vector<engine::Ref<shooter::ShooterEnemy>> found;
    for (const auto& child : Stage().FindChild("Enemy")->Children()) {
      // An enemy marked for destruction can still be among the children; leaving it out makes it
      // count as gone at once.
      if (!child->IsDestroyPending()) found.push_back(child->GetComponent<shooter::ShooterEnemy>());
    }
    return found;
  }
  std::vector<std::string> EnemyNames() {
    std::vector<std::string> names;
    for (const auto& enemy : Enemies()) names.push_back(enemy->Object().name);
    return names;
  }
  // Gives an empty reference when no live enemy has the name, which is how tests notice that one
  // has been destroyed. With duplicate names the first child wins.
  engine::Ref<shooter::ShooterEnemy> EnemyNamed(const std::string& name) {
    for (const auto& enemy : Enemies()) {
      if (enemy->Object().name == name) return enemy;
    }
    return {};
  }
  /// Which hearts (in child order) have started breaking.
  std::vector<bool> Broken() {
    // The entries follow child order, so {false, false, true} means that Heart3 is the one broken.
    std::vector<bool> broken;
    for (const auto& heart : Stage().FindPath("Player/Hero/Hearts")->Children()) {
      broken.push_back(heart->GetComponent<engine::Animator>()->IsEnabled());
    }
    return broken;
  }

  // Ends early once the game asks to quit, so a long wait does not step a finished game.
  void Steps(int frames) {
    for (int i = 0; i < frames && !world.IsQuitRequested(); ++i) world.Step();
  }
  // Rounds to the nearest frame: 0.15 s is 9 frames and 0.2 s is 12.
  void Seconds(double seconds) { Steps(static_cast<int>(seconds * 60 + 0.5)); }
  /// Runs frames until `done` holds, at most `seconds`; whether it held.
  template <class Done>
  bool Until(Done done, double seconds = 20) {
    // Tests the condition before stepping, so one that already holds costs no frame. The last call
    // after the loop covers the final frame and a quit: waiting for IsQuitRequested itself ends
    // the loop and still returns true.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !world.IsQuitRequested(); ++i) {
      if (done()) return true;
      world.Step();
    }
    return done();
  }
  /// Until the hero may shoot.
  bool Ready() {
    // False after 20 s or a quit, so callers assert on it instead of tapping a hero that ignores
    // them.
    return Until([this] { return !Hero().disableShoot; });
  }
  /// A press and a release on the enemy, one frame apart.
  void Tap(const std::string& enemy) {
    // The path uses the active stage, so the enemy must belong to it. A failed assertion leaves
    // Tap but not the calling test, which goes on after the call.
    ASSERT_TRUE(input.Press(engine::InputPoint::OnObject("Stage/" + Stage().name + "/Enemy/" + enemy)));
    world.Step();
    input.Release();
    world.Step();
  }
};

}  // namespace shooter_test
