/*
 * Checks the shooter's content contract on a scene built in memory, by breaking one part at a time
 * and reading the reported issue. A row changes a fresh Parts, Scene turns that into scene
 * content, and Issues passes it to CheckShooterContract and collects the texts. The scene is
 * inspected without being run, so no world or frame step is needed. Skeletons and enemy records
 * come from the helpers of the playable shooter game, so both sets of tests use the same valid
 * starting point.
 */
#include "templates/shooter/shooter_contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "tests/templates/shooter/shooter_game.h"

namespace shooter_test {
namespace {

using engine::SceneObject;

/// What a stage is made of, each part as the game needs it unless a row breaks it.
struct Parts {
  std::shared_ptr<engine::SkeletonData> hero = HeroSkeleton();
  // One right and one wrong enemy; a pool without a right one is reported, as a row below shows.
  std::vector<std::shared_ptr<const ShooterEnemyAttribute>> pool = {Kind("Right1", false), Kind("Wrong1", true)};
  bool enemyLabel = true;
};

template <class T>
T& Add(SceneObject& object) {
  return object.AddComponent<T>();
}

SceneObject& Child(SceneObject& parent, const std::string& name) {
  return parent.AddChild(std::make_unique<SceneObject>(name));
}

// The label is optional because one row needs an enemy without its "Text" child. The tree is
// finished before it is moved into the template, which then owns it.
std::shared_ptr<const engine::ObjectTemplate> EnemyTemplate(bool label) {
  auto root = std::make_unique<SceneObject>("Enemy");
  Add<shooter::ShooterEnemy>(*root);
  Add<engine::CapsuleCollider2D>(*root);
  for (int i = 0; i < 3; ++i) Add<engine::AudioSource>(*root);
  Add<shooter::ShooterFirePoint>(Child(*root, "FirePoint")).bulletPrefab = ShooterGame::BulletTemplate("EnemyBullet");
  if (label) Add<engine::TextMesh>(Child(*root, "Text"));
  return std::make_shared<engine::ObjectTemplate>("templates/enemy.json", std::move(root));
}

// Builds the smallest scene that passes the check without issues, as the first row proves. A part
// the contract newly requires has to be added here, or that row fails first.
engine::SceneContent Scene(const Parts& parts) {
  engine::SceneContent content;
  content.scene = std::make_unique<engine::Scene>("Shooter");
  SceneObject& game = content.scene->AddRoot(std::make_unique<SceneObject>("Game"));
  Add<shooter::ShooterGameManager>(Child(game, "GameManager"));
  SceneObject& stage = Child(content.scene->AddRoot(std::make_unique<SceneObject>("Stage")), "Stage1");
  Add<framework::StageAttribute>(stage);
  SceneObject& hero = Child(Child(stage, "Player"), "Hero");
  Add<shooter::ShooterPlayer>(hero);
  ShooterGame::HeroAnimator(Add<engine::Animator>(hero));
  engine::SkeletonAnimation& skeleton = Add<engine::SkeletonAnimation>(hero);
  skeleton.skeletonData = parts.hero;
  skeleton.useAnimator = true;
  Add<engine::CapsuleCollider2D>(hero);
  for (int i = 0; i < 3; ++i) Add<engine::AudioSource>(hero);
  Add<shooter::ShooterPlayerIdleBehaviour>(hero);
  Add<shooter::ShooterPlayerIntroBehaviour>(hero);
  SceneObject& hearts = Child(hero, "Hearts");
  Add<shooter::ShooterHeartSystem>(hearts);
  for (int i = 1; i <= 3; ++i) Add<engine::Animator>(Child(hearts, "Heart" + std::to_string(i)));
  Add<shooter::ShooterFirePoint>(Child(hero, "FirePoint")).bulletPrefab = ShooterGame::BulletTemplate("HeroBullet");
  Child(stage, "Enemy");
  SceneObject& points = Child(stage, "SpawnPoints");
  shooter::ShooterSpawnPointContainer& container = Add<shooter::ShooterSpawnPointContainer>(points);
  container.enemyprefab = EnemyTemplate(parts.enemyLabel);
  container.enemies = parts.pool;
  // The same pool goes into both lists, so a pool without a right enemy is reported twice; the
  // test filters out the second report.
  container.startEnemiesData = parts.pool;
  for (int i = 1; i <= 2; ++i) Add<shooter::ShooterPointAttribute>(Child(points, "Point" + std::to_string(i)));
  return content;
}

std::vector<std::string> Issues(const Parts& parts) {
  engine::ContentIssues issues;
  shooter::CheckShooterContract(Scene(parts), "scenes/main.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) out.push_back(issue.Text());
  return out;
}

// Changes the skeleton in place and prepares it again, because its lists differ from those
// prepared before. The data passed in must not be shared; the skeleton helpers build a new one per
// call. The changed skeleton must still prepare without faults, so a row can drop parts but not
// leave dangling ones.
std::shared_ptr<engine::SkeletonData> Without(std::shared_ptr<engine::SkeletonData> data,
                                              const std::function<void(engine::SkeletonData&)>& change) {
  change(*data);
  return Prepared(data);
}

TEST(ShooterContract, NamesWhatTheGameWouldMissInTheSkeletonsTemplatesAndPool) {
  struct Row {
    const char* name;
    std::function<void(Parts&)> breakIt;
    std::string expected;  // in the only issue; empty: none
  };
  // Removes by exact name; a name that is not there removes nothing, and the row then fails for
  // lack of an issue.
  const auto drop = [](std::vector<engine::SkeletonAnimationDef>& animations, const std::string& name) {
    std::erase_if(animations, [&](const auto& animation) { return animation.name == name; });
  };
  const Row rows[] = {
      {"as the game needs it", [](Parts&) {}, ""},
      {"an enemy that cannot explode",
       [&](Parts& p) {
         auto kind = Kind("Right1", false);
         kind->skeletonDataAsset = Without(EnemySkeleton(), [&](engine::SkeletonData& d) { drop(d.animations, "explode"); });
         p.pool[0] = kind;
       },
       "the enemy 'Right1': its skeleton has no animation \"explode\""},
      {"a hero that cannot aim",
       [](Parts& p) { p.hero = Without(HeroSkeleton(), [](engine::SkeletonData& d) { d.transformConstraints.pop_back(); }); },
       "no transform constraint \"body_target\""},
      {"a hero whose attack fires nothing",
       [](Parts& p) {
         // The animations stay and lose just their events, so the issue is about the event and not
         // about a lacking "attack".
         p.hero = Without(HeroSkeleton(), [](engine::SkeletonData& d) {
           for (auto& animation : d.animations) animation.events.clear();
         });
       },
       "fires no event \"attack_event\""},
      {"a hero without a win",
       [&](Parts& p) { p.hero = Without(HeroSkeleton(), [&](engine::SkeletonData& d) { drop(d.animations, "win"); }); },
       "the hero's skeleton has no animation \"win\""},
      {"only wrong enemies", [](Parts& p) { p.pool = {Kind("Wrong1", true)}; }, "enemies holds no right enemy"},
      {"an enemy without its label", [](Parts& p) { p.enemyLabel = false; }, "child \"Text\" with a TextMesh"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Parts are made anew for each row, so one row's damage does not reach the next.
    Parts parts;
    row.breakIt(parts);
    std::vector<std::string> issues = Issues(parts);
    // An empty pool of startEnemiesData is reported on its own line too.
    std::erase_if(issues, [](const std::string& issue) { return issue.find("startEnemiesData holds") != std::string::npos; });
    if (row.expected.empty()) {
      EXPECT_TRUE(issues.empty()) << issues.front();
      continue;
    }
    // Exactly one issue may remain, which also shows that a single fault does not set off
    // unrelated reports. A failure here ends the test, and the later rows do not run.
    ASSERT_EQ(issues.size(), 1u) << issues.front();
    EXPECT_NE(issues[0].find(row.expected), std::string::npos) << issues[0];
  }
}

}  // namespace
}  // namespace shooter_test
