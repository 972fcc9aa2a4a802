/*
 * Checks a shooter scene's content before play and collects what it finds as issues instead of
 * stopping at the first. `CheckShooterContract` looks for a game manager and the root "Stage",
 * then hands each stage to a single `Checker`, which goes through the hero, the spawn points and
 * their enemy pools, and the templates these refer to. The `Checker` carries two things from check
 * to check: a path prefix that tells template objects from scene objects, and the enemy records
 * already examined.
 */
#include "templates/shooter/shooter_contract.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/animator.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/stage_attribute.h"
#include "templates/shooter/shooter_bullet.h"
#include "templates/shooter/shooter_bullet_enemy.h"
#include "templates/shooter/shooter_enemy.h"
#include "templates/shooter/shooter_fire_point.h"
#include "templates/shooter/shooter_game_manager.h"
#include "templates/shooter/shooter_heart_system.h"
#include "templates/shooter/shooter_player.h"
#include "templates/shooter/shooter_player_idle_behaviour.h"
#include "templates/shooter/shooter_player_intro_behaviour.h"
#include "templates/shooter/shooter_point_attribute.h"
#include "templates/shooter/shooter_spawn_point_container.h"

namespace shooter {

namespace {

// Names looked up in the content exactly as written here. The first three lists lead to errors
// when a name is missing, the triggers only to warnings.
const char* const kEnemyAnimations[] = {"walk", "idle", "attack", "explode"};
const char* const kHeroAnimations[] = {"intro", "attack", "damage", "win", "lose"};
const char* const kHeroConstraints[] = {"hand_target", "body_target"};
const char* const kHeroTriggers[] = {"run", "intro", "attack", "damage", "win", "lose", "reset"};

// One instance serves all stages of a scene, so a record shared between stages is examined once.
// It keeps the file name as a view and the issues by reference, so both must outlive it.
class Checker {
 public:
  Checker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Stage(const engine::SceneObject& stage) {
    if (!stage.GetComponent<framework::StageAttribute>()) {
      Error(Where(stage), "needs a StageAttribute (its instruction, winner, correct and wrong sounds)");
    }
    // Spawned enemies have to be direct children of this object: a bullet recognises an enemy by a
    // parent named "Enemy".
    if (!stage.FindChild("Enemy")) Error(Where(stage), "needs a child \"Enemy\" (the spawned enemies go under it)");
    const engine::Ref<engine::SceneObject> hero = stage.FindPath("Player/Hero");
    if (!hero) {
      Error(Where(stage), "needs \"Player\" with its child \"Hero\" (the hero)");
    } else {
      Hero(*hero);
    }
    const engine::Ref<engine::SceneObject> points = stage.FindChild("SpawnPoints");
    // A missing child and a child without the component both end as null and share one message.
    const ShooterSpawnPointContainer* container = points ? points->GetComponent<ShooterSpawnPointContainer>().Get() : nullptr;
    if (!container) {
      Error(Where(stage), "needs a child \"SpawnPoints\" with a ShooterSpawnPointContainer");
      return;
    }
    SpawnPoints(*container);
  }

 private:
  // Gives the path alone for scene objects and, while a template is being checked, the path with
  // "#" in front.
  std::string Where(const engine::SceneObject& object) const { return m_prefix + object.Path(); }
  void Error(const std::string& where, const std::string& message) { m_issues.Error(m_file, where, {}, message); }
  void Warning(const std::string& where, const std::string& message) { m_issues.Warning(m_file, where, {}, message); }

  void SpawnPoints(const ShooterSpawnPointContainer& container) {
    const engine::SceneObject& object = container.Object();
    // An empty container is reported, yet the prefab and the pools are still checked, so that one
    // run shows as much as possible.
    if (object.ChildCount() == 0) Error(Where(object), "has no spawn points (its children)");
    for (const auto& point : object.Children()) {
      if (!point->GetComponent<ShooterPointAttribute>()) Error(Where(*point), "a spawn point needs a ShooterPointAttribute");
    }
    if (!container.enemyprefab) {
      Error(Where(object), "ShooterSpawnPointContainer.enemyprefab: needs the enemy object template");
    } else {
      EnemyTemplate(container.enemyprefab->Root());
    }
    Pool(object, container.enemies, "enemies");
    Pool(object, container.startEnemiesData, "startEnemiesData");
    // The lists are compared entry by entry, so the same records in another order also bring the
    // warning.
    if (container.enemies != container.startEnemiesData) {
      Warning(Where(object), "enemies and startEnemiesData differ: the first run of the stage spawns enemies, a restart "
                             "startEnemiesData");
    }
  }

  void Pool(const engine::SceneObject& object, const std::vector<ShooterSpawnPointContainer::Record>& pool,
            const char* field) {
    const std::string where = Where(object);
    bool right = false;
    for (const ShooterSpawnPointContainer::Record& record : pool) {
      if (!record) {
        Error(where, std::string("ShooterSpawnPointContainer.") + field + ": an entry names no ShooterEnemyAttribute");
        continue;
      }
      // Noted before the duplicate test below. The second pool usually holds records already seen,
      // and skipping them first would make it look as if it had no right enemy.
      right = right || !record->isWrongEnemy;
      // Both pools usually list the same records; each is checked once.
      if (std::find(m_checked.begin(), m_checked.end(), record.get()) != m_checked.end()) continue;
      // The record is remembered by address, so its problems are reported under the first spawn
      // point container that lists it.
      m_checked.push_back(record.get());
      EnemyKind(where, *record);
    }
    // Also true for an empty pool or one with nothing but null entries.
    if (!right) {
      Error(where, std::string("ShooterSpawnPointContainer.") + field +
                       " holds no right enemy (isWrongEnemy false): no group ever ends, so the stage cannot be won");
    }
  }

  void EnemyKind(const std::string& where, const ShooterEnemyAttribute& record) {
    const std::string kind = "the enemy '" + record.enemyName + "'";
    const engine::SkeletonData* data = record.skeletonDataAsset.get();
    if (!data) {
      Error(where, kind + " has no skeletonDataAsset");
      // The remaining checks all read the skeleton, so they end here.
      return;
    }
    // The lookups return a negative number when the name is not there; 0 is a valid find.
    for (const char* animation : kEnemyAnimations) {
      if (data->FindAnimation(animation) < 0) Error(where, kind + ": its skeleton has no animation \"" + animation + "\"");
    }
    if (data->FindBone("number") < 0) Error(where, kind + ": its skeleton has no bone \"number\" for the label to follow");
    // An empty skin name is allowed and not looked up.
    if (!record.skinValue.empty() && data->FindSkin(record.skinValue) < 0) {
      Error(where, kind + ": its skeleton has no skin \"" + record.skinValue + "\"");
    }
  }

  void EnemyTemplate(const engine::SceneObject& root) {
    // The prefix is switched for the whole template, including the call to `FirePoint`, and put
    // back at the end; without that, later scene objects would be reported as template ones.
    const std::string saved = m_prefix;
    m_prefix = "#";
    const std::string where = Where(root);
    if (!root.GetComponent<ShooterEnemy>()) Error(where, "the enemy template needs a ShooterEnemy");
    if (!root.GetComponent<engine::Collider2D>()) Error(where, "the enemy template needs a collider (taps and bullets hit it)");
    // Only the number of sources can be checked, not which sound each one holds, so their order is
    // up to the content.
    if (root.GetComponents<engine::AudioSource>().size() < 3) {
      Error(where, "the enemy template needs three audio sources (hit, explosion, shot)");
    }
    const engine::Ref<engine::SceneObject> text = root.FindChild("Text");
    if (!text || !text->GetComponent<engine::TextMesh>()) Error(where, "the enemy template needs a child \"Text\" with a TextMesh");
    FirePoint(root, "the enemy template");
    m_prefix = saved;
  }

  // Shared by the hero and the enemy template. The owner's path follows the current prefix, while
  // the bullet is a template in both cases and gets its "#" directly.
  void FirePoint(const engine::SceneObject& owner, const std::string& what) {
    const engine::Ref<engine::SceneObject> fire = owner.FindChild("FirePoint");
    const ShooterFirePoint* point = fire ? fire->GetComponent<ShooterFirePoint>().Get() : nullptr;
    if (!point) {
      Error(Where(owner), what + " needs a child \"FirePoint\" with a ShooterFirePoint");
      return;
    }
    if (!point->bulletPrefab) {
      Error(Where(*fire), "ShooterFirePoint.bulletPrefab: needs the bullet object template");
      return;
    }
    const engine::SceneObject& bullet = point->bulletPrefab->Root();
    const std::string where = "#" + bullet.Path();
    // A `ShooterBulletEnemy` is accepted in place of a `ShooterBullet`. It moves by setting its
    // position, so the body, collider and sprite below are not asked of it.
    if (!bullet.GetComponent<ShooterBullet>()) {
      if (!bullet.GetComponent<ShooterBulletEnemy>()) Error(where, "the bullet template needs a ShooterBullet");
      return;
    }
    if (!bullet.GetComponent<engine::RigidBody2D>()) Error(where, "the bullet template needs a RigidBody2D (it is pushed)");
    if (!bullet.GetComponent<engine::CircleCollider2D>()) Error(where, "the bullet template needs a CircleCollider2D");
    if (!bullet.GetComponent<engine::SpriteRenderer>()) Error(where, "the bullet template needs a SpriteRenderer");
  }

  void Hero(const engine::SceneObject& hero) {
    const std::string where = Where(hero);
    if (!hero.GetComponent<ShooterPlayer>()) Error(where, "the hero needs a ShooterPlayer");
    if (!hero.GetComponent<engine::Collider2D>()) Error(where, "the hero needs a collider (enemy bullets hit it)");
    if (hero.GetComponents<engine::AudioSource>().size() < 3) Error(where, "the hero needs three audio sources (shot, hit, lose)");
    const engine::Ref<engine::SceneObject> hearts = hero.FindChild("Hearts");
    if (!hearts || !hearts->GetComponent<ShooterHeartSystem>()) {
      Error(where, "the hero needs a child \"Hearts\" with a ShooterHeartSystem");
    } else {
      // Hearts are optional in number: a "Hearts" object without children passes.
      for (const auto& heart : hearts->Children()) {
        if (!heart->GetComponent<engine::Animator>()) Error(Where(*heart), "a heart needs an Animator (it breaks the heart)");
      }
    }
    FirePoint(hero, "the hero");
    const engine::SkeletonAnimation* skeleton = hero.GetComponent<engine::SkeletonAnimation>().Get();
    const engine::Animator* animator = hero.GetComponent<engine::Animator>().Get();
    if (!skeleton || !skeleton->skeletonData) {
      Error(where, "the hero needs a SkeletonAnimation with its skeletonData");
    } else {
      // Runs before the animator is tested for null, so `HeroSkeleton` has to cope with a missing
      // one.
      HeroSkeleton(where, *skeleton->skeletonData, animator);
    }
    if (!animator) {
      Error(where, "the hero needs an Animator (it drives the hero's skeleton)");
      return;
    }
    // Only a warning, and given only when there is a skeleton to read the setting from.
    if (skeleton && !skeleton->useAnimator) Warning(where, "SkeletonAnimation.useAnimator is off: the animator's states do not show");
    HeroAnimator(hero, *animator);
  }

  void HeroSkeleton(const std::string& where, const engine::SkeletonData& data, const engine::Animator* animator) {
    for (const char* animation : kHeroAnimations) {
      if (data.FindAnimation(animation) < 0) Error(where, std::string("the hero's skeleton has no animation \"") + animation + "\"");
    }
    for (const char* constraint : kHeroConstraints) {
      if (data.FindTransformConstraint(constraint) < 0) {
        Error(where, std::string("the hero's skeleton has no transform constraint \"") + constraint + "\" (it aims with it)");
      }
    }
    // The event may come from either of two places: the skeleton's own "attack" animation, or an
    // animator event that calls the method "attack_event". One of them is enough.
    bool fires = false;
    for (const auto& animation : data.animations) {
      if (animation.name != "attack") continue;
      for (const auto& event : animation.events) fires = fires || event.name == "attack_event";
    }
    if (animator) {
      for (const auto& event : animator->events) fires = fires || event.method == "attack_event";
    }
    if (!fires) Error(where, "the hero's \"attack\" animation fires no event \"attack_event\", so no bullet ever leaves");
  }

  void HeroAnimator(const engine::SceneObject& hero, const engine::Animator& animator) {
    const std::string where = Where(hero);
    const auto hasState = [&](const std::string& name) {
      return std::any_of(animator.states.begin(), animator.states.end(), [&](const auto& state) { return state.name == name; });
    };
    // The intro behaviour is required and its state must exist; the idle behaviour may be absent,
    // and a wrong state name there is only a warning.
    const ShooterPlayerIntroBehaviour* intro = hero.GetComponent<ShooterPlayerIntroBehaviour>().Get();
    if (!intro) {
      Error(where, "the hero needs a ShooterPlayerIntroBehaviour: leaving the intro is what lets the child shoot");
    } else if (!hasState(intro->stateName)) {
      Error(where, "ShooterPlayerIntroBehaviour.stateName: the animator has no state \"" + intro->stateName + "\"");
    }
    if (const ShooterPlayerIdleBehaviour* idle = hero.GetComponent<ShooterPlayerIdleBehaviour>().Get()) {
      if (!hasState(idle->stateName)) {
        Warning(where, "ShooterPlayerIdleBehaviour.stateName: the animator has no state \"" + idle->stateName + "\"");
      }
    }
    for (const char* trigger : kHeroTriggers) {
      const bool found = std::any_of(animator.parameters.begin(), animator.parameters.end(), [&](const auto& parameter) {
        // Name and type must both match, so a parameter "run" that is not a trigger still counts
        // as missing.
        return parameter.name == trigger && parameter.type == engine::AnimatorParameterType::Trigger;
      });
      if (!found) Warning(where, std::string("the hero's animator has no trigger \"") + trigger + "\"");
    }
  }

  std::string_view m_file;
  engine::ContentIssues& m_issues;
  std::string m_prefix;
  std::vector<const ShooterEnemyAttribute*> m_checked;
};

// Searches depth first, the object itself before its children, and returns the first manager found
// or null. The manager may therefore sit at any depth of the scene.
const ShooterGameManager* FindManager(const engine::SceneObject& object) {
  if (const ShooterGameManager* own = object.GetComponent<ShooterGameManager>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const ShooterGameManager* found = FindManager(*child)) return found;
  }
  return nullptr;
}

}  // namespace

void CheckShooterContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  // Content without a scene has nothing to check and is left without an issue.
  if (!content.scene) return;
  const ShooterGameManager* manager = nullptr;
  const engine::SceneObject* stages = nullptr;
  for (const auto& root : content.scene->Roots()) {
    if (!manager) manager = FindManager(*root);
    // Unlike the manager, "Stage" is looked for among the roots only, and the first of that name
    // is used.
    if (!stages && root->name == "Stage") stages = root.Get();
  }
  // Without both, the scene is not treated as a shooter scene and nothing is reported.
  if (!manager || !stages) return;
  Checker check(file, issues);
  for (const auto& stage : stages->Children()) check.Stage(*stage);
}

}  // namespace shooter
