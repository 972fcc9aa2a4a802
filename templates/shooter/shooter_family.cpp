/*
 * Describes the shooter to the framework as a single TemplateFamily record: its template type, its
 * class registration, its scene check and its sample. The record only points at
 * RegisterShooterClasses and CheckShooterContract, so asking for the family neither registers a
 * class nor checks a scene.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/shooter/shooter_bullet.h"
#include "templates/shooter/shooter_bullet_enemy.h"
#include "templates/shooter/shooter_contract.h"
#include "templates/shooter/shooter_enemy.h"
#include "templates/shooter/shooter_enemy_attribute.h"
#include "templates/shooter/shooter_fire_point.h"
#include "templates/shooter/shooter_game_manager.h"
#include "templates/shooter/shooter_heart_system.h"
#include "templates/shooter/shooter_player.h"
#include "templates/shooter/shooter_player_idle_behaviour.h"
#include "templates/shooter/shooter_player_intro_behaviour.h"
#include "templates/shooter/shooter_point_attribute.h"
#include "templates/shooter/shooter_shoot_pos.h"
#include "templates/shooter/shooter_spawn_point_container.h"

namespace {

void RegisterShooterClasses(engine::ComponentRegistry& registry) {
  using namespace ::shooter;
  // The manager is registered together with the framework's GameManagerComponent, whose method
  // table it extends. A new component or data asset class of the shooter needs its own line in
  // this list.
  registry.Register<ShooterGameManager, framework::GameManager::GameManagerComponent>();
  registry.Register<ShooterEnemyAttribute>();
  registry.Register<ShooterSpawnPointContainer>();
  registry.Register<ShooterPointAttribute>();
  registry.Register<ShooterEnemy>();
  registry.Register<ShooterPlayer>();
  registry.Register<ShooterFirePoint>();
  registry.Register<ShooterBullet>();
  registry.Register<ShooterBulletEnemy>();
  registry.Register<ShooterHeartSystem>();
  registry.Register<ShooterPlayerIdleBehaviour>();
  registry.Register<ShooterPlayerIntroBehaviour>();
  registry.Register<ShooterShootPos>();
}

}  // namespace

namespace families {

/// The shooter: enemies carrying answers walk in and the hero shoots the right ones.
const framework::TemplateFamily& shooter() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const framework::TemplateFamily family{
      .name = "shooter",
      .templateTypes = {::shooter::ShooterGameManager::templateType},
      .registerClasses = RegisterShooterClasses,
      .sceneChecks = {::shooter::CheckShooterContract},
      .samples = {"shooter"},
  };
  return family;
}

}  // namespace families
