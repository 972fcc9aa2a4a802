/*
 * Plays whole shooter stages through taps and frame steps and checks groups, walking, hits,
 * bullets, aiming and stage changes. Most tests build a game with a pool and spawn points, wait
 * until the hero may shoot, tap an enemy and wait for the outcome. Waits are bounded, so a routine
 * that hangs fails the test instead of blocking it. Where a delay itself is under test, the check
 * looks shortly before and shortly after the expected moment. The final tests call the hero's
 * parts directly to reach the aim and the error cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine_errors.h"
#include "engine/core/preference_store.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "tests/templates/shooter/shooter_game.h"

namespace shooter_test {
namespace {

using engine::Vec3;

// Three points at the same distance and at different heights, enough for a group of one right and
// two wrong enemies.
const std::vector<Vec3> kThreePoints = {{12.5f, -4, 0}, {12.5f, -1.5f, 0}, {12.5f, 1, 0}};

// Names count from 1 within their sort: Pool(1, 2) holds Right1, Wrong1 and Wrong2. Tests tap by
// these names, and anything but Right1 is wrong when there is one right record.
std::vector<std::shared_ptr<const ShooterEnemyAttribute>> Pool(int right, int wrong) {
  std::vector<std::shared_ptr<const ShooterEnemyAttribute>> pool;
  for (int i = 1; i <= right; ++i) pool.push_back(Kind("Right" + std::to_string(i), false));
  for (int i = 1; i <= wrong; ++i) pool.push_back(Kind("Wrong" + std::to_string(i), true));
  return pool;
}

int CountNamed(engine::World& world, const std::string& name) { return static_cast<int>(world.FindAll(name).size()); }

/// Waits until the enemy's wrong-answer routine is over: shot back, heart lost, idle again.
void ShootWrong(ShooterGame& game, const std::string& enemy) {
  ASSERT_TRUE(game.Ready());
  // Read before the tap, since the wait compares with exactly one heart less.
  const int hearts = game.Hero().currentHeart;
  game.Tap(enemy);
  ASSERT_TRUE(game.Until([&] { return game.Hero().currentHeart == hearts - 1; })) << "the enemy's shot never arrived";
}

// With one right record among five and three points, a purely random group could miss it, hence
// several seeds. The group must be Right1 with two wrong ones, which leaves 5 - 3 = 2 records in
// the pool.
TEST(ShooterGame, AGroupAlwaysHoldsARightEnemyAndShootingTheLastRightOneWinsTheStage) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ShooterGame game({{kThreePoints, Pool(1, 4)}}, seed);
    std::vector<std::string> names = game.EnemyNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Right1"), 1) << "with two wrong ones";
    EXPECT_EQ(game.Container().enemies.size(), 2u) << "each record leaves the pool when it is shown";
    EXPECT_EQ(game.Container().falseEnemiesSpawned.size(), 2u);
    EXPECT_EQ(game.world.Preferences().GetString("templateType"), "shooter_v1");

    ASSERT_TRUE(game.Ready());
    game.Tap("Right1");
    ASSERT_TRUE(game.Until([&] { return !game.EnemyNamed("Right1"); }));
    // Right1 is gone, so these are the two wrong ones. They leave with their colliders off.
    for (const auto& enemy : game.Enemies()) {
      EXPECT_TRUE(enemy->movingRight) << enemy->Object().name << " walks away";
      EXPECT_FALSE(enemy->GetComponent<engine::Collider2D>()->IsEnabled());
    }
    EXPECT_TRUE(game.Hero().disableShoot) << "the stage is won";
    // The condition is the quit itself; Until stops stepping there and still reports that it held.
    ASSERT_TRUE(game.Until([&] { return game.world.IsQuitRequested(); }, 5)) << "the only stage is over";
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);
    EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
  }
}

// The pool is smaller than the number of points. One record leaves two points empty, two records
// leave one, and an unfilled point must not keep the group from ending.
TEST(ShooterGame, SpawnPointsWithoutARecordCountAsEmptySoTheGroupStillEnds) {
  struct Row {
    const char* name;
    int right;
    int wrong;
  };
  for (const Row row : {Row{"one right enemy for three points", 1, 0}, Row{"a right and a wrong one", 1, 1}}) {
    SCOPED_TRACE(row.name);
    ShooterGame game({{kThreePoints, Pool(row.right, row.wrong)}, {kThreePoints, Pool(1, 2)}});
    EXPECT_EQ(game.Enemies().size(), static_cast<std::size_t>(row.right + row.wrong));
    std::size_t empty = 0;
    // Adds the flag as 0 or 1.
    for (const auto& point : game.Container().SpawnPoints()) empty += point->currentlyEmpty;
    EXPECT_EQ(empty, 3u - static_cast<std::size_t>(row.right + row.wrong));
    ASSERT_TRUE(game.Ready());
    game.Tap("Right1");
    ASSERT_TRUE(game.Until([&] { return game.Stage().name == "Stage2"; }, 8)) << "the first stage is won";
    EXPECT_EQ(game.Enemies().size(), 3u) << "the next stage's first group";
  }
}

// From 12.5 the enemy is at 8.5, 5.5 and 3.5 after whole seconds and stops there, as 3.5 is the
// first value not above 4. From 15 it passes 11, 8 and 6 and runs out of speed at 5; from 20 it
// covers the full 10 units and stops at 10.
TEST(ShooterGame, AnEnteringEnemyStopsAtTheFirstWholeSecondAtOrLeftOfFourOrWhereItsSpeedRunsOut) {
  struct Row {
    float from;
    float stopsAt;
  };
  // 4, 3, 2 and 1 units in the first four seconds; it stops once at or left of x = 4.
  for (const Row row : {Row{12.5f, 3.5f}, Row{7.5f, 3.5f}, Row{15, 5}, Row{20, 10}}) {
    SCOPED_TRACE(row.from);
    ShooterGame game({{{{row.from, -1.5f, 0}}, Pool(1, 0)}});
    // The walk takes at most four seconds, so six leave room for it to come to rest.
    game.Seconds(6);
    const auto enemy = game.EnemyNamed("Right1");
    ASSERT_TRUE(enemy);
    EXPECT_NEAR(enemy->Object().transform.Position().x, row.stopsAt, 0.15f);
    EXPECT_EQ(enemy->speed, 0);
    EXPECT_EQ(enemy->skeletonAnimation->CurrentAnimation(), "idle");
    // A later look shows that the stop is final and not a pause between two moves.
    game.Seconds(3);
    EXPECT_NEAR(enemy->Object().transform.Position().x, row.stopsAt, 0.15f) << "it stays";
  }
}

TEST(ShooterGame, AWrongHitCostsOneHeartAndOneWrongAnswerAndHeartsBreakFromTheLast) {
  ShooterGame game({{kThreePoints, Pool(1, 4)}});
  std::string wrong;
  // The group is drawn, so its wrong names are not known beforehand; the last one found will do.
  for (const std::string& name : game.EnemyNames()) {
    if (name != "Right1") wrong = name;
  }
  // One row per hit, in child order: the third heart goes first, then the second, then the first.
  const std::vector<std::vector<bool>> broken = {{false, false, true}, {false, true, true}, {true, true, true}};
  for (int hit = 0; hit < 3; ++hit) {
    SCOPED_TRACE(hit);
    // The same enemy can be tapped three times because a wrong one is not removed when hit.
    ShootWrong(game, wrong);
    EXPECT_EQ(game.Broken(), broken[static_cast<std::size_t>(hit)]);
    EXPECT_EQ(game.Manager().falseAnswerCount, hit + 1);
    EXPECT_TRUE(game.EnemyNamed(wrong)) << "a wrong enemy stays";
  }
  ASSERT_TRUE(game.Until([&] { return game.Hero().animator->IsInState("lose"); }, 2)) << "after the damage";
  EXPECT_TRUE(game.Hero().disableShoot) << "no heart left";

  // Without a lose sound the stage restarts after twice the "lose" animation (0.75 s).
  game.Seconds(1.4);
  // 1.4 s after "lose" began the restart, due at 1.5 s, must not have happened; the next line
  // allows 0.2 s more for it.
  EXPECT_EQ(game.Hero().currentHeart, 0);
  ASSERT_TRUE(game.Until([&] { return game.Hero().currentHeart == 3; }, 0.2));
  EXPECT_EQ(game.Broken(), (std::vector<bool>{false, false, false}));
  // All five records are back and three are shown again, which leaves two.
  EXPECT_EQ(game.Container().enemies.size(), 2u) << "the whole pool again, less the new group";
  EXPECT_EQ(game.Enemies().size(), 3u);
  EXPECT_TRUE(game.Hero().disableShoot) << "it runs in again";
  EXPECT_NEAR(game.Stage().FindChild("Player")->transform.Position().x, -7, 0.2f);
  EXPECT_TRUE(game.Ready());
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

TEST(ShooterGame, TapsDuringTheRunInAndTheIntroAndSecondTapsOfAFrameAreIgnored) {
  ShooterGame game({{kThreePoints, Pool(1, 4)}});
  const auto heroAttacks = [&] { return game.Hero().animator->IsInState("attack"); };
  // Running in: it has not arrived yet.
  ASSERT_TRUE(game.Hero().disableShoot);
  // This tap must have no effect, neither now nor stored for later; the bullet count below would
  // show a delayed shot.
  game.Tap("Right1");
  ASSERT_TRUE(game.Until([&] { return game.Hero().animator->IsInState("intro"); }, 3));
  game.Tap("Right1");
  EXPECT_TRUE(game.Hero().animator->IsInState("intro"));
  EXPECT_FALSE(heroAttacks());
  // Long enough for the attack event at 0.1 s to have fired, had one of the taps started an
  // attack.
  game.Seconds(0.5);
  EXPECT_EQ(CountNamed(game.world, "HeroBullet(Clone)"), 0);

  // Ready: two taps in one frame, on two enemies, make one shot.
  ASSERT_TRUE(game.Ready());
  std::string wrong;
  for (const std::string& name : game.EnemyNames()) {
    if (name != "Right1") wrong = name;
  }
  // Presses directly instead of through Tap, which steps the world and would put the two taps in
  // different frames.
  ASSERT_TRUE(game.input.Press(engine::InputPoint::OnObject("Stage/Stage1/Enemy/" + wrong)));
  game.input.Release();
  ASSERT_TRUE(game.input.Press(engine::InputPoint::OnObject("Stage/Stage1/Enemy/Right1")));
  game.input.Release();
  // Past the attack event, so the bullet exists, and early enough that it is still in flight.
  game.Seconds(0.2);
  EXPECT_EQ(CountNamed(game.world, "HeroBullet(Clone)"), 1);
  // The first press hit a wrong enemy and costs a heart. Had the second counted, Right1 would be
  // shot or another bullet would be flying.
  ASSERT_TRUE(game.Until([&] { return game.Hero().currentHeart == 2; }));
  game.Seconds(2);
  EXPECT_EQ(game.Hero().currentHeart, 2) << "one shot, one heart";
  EXPECT_TRUE(game.EnemyNamed("Right1"));
}

// The hero is blocked while its shot is under way. If the bullet ends without meeting an enemy,
// the block must be lifted, except when no heart is left.
TEST(ShooterGame, ALostHeroBulletLetsTheHeroShootAgainWhileHeartsRemain) {
  struct Row {
    const char* name;
    bool wall;          // a collider that is neither an enemy nor the hero stands in the way
    int heartsInFlight;  // the hero's hearts while the bullet flies
    bool shootsAgain;
  };
  for (const Row row : {Row{"met a wall", true, 3, true}, Row{"left the camera's view", false, 3, true},
                        Row{"left the view with no heart left", false, 0, false}}) {
    SCOPED_TRACE(row.name);
    ShooterGame game({{{{12.5f, -1.5f, 0}}, Pool(1, 0)}});
    if (row.wall) {
      engine::SceneObject& wall = game.world.CreateObject("Wall");
      // Covers x 0.75 to 1.25 and y -3 to 3, between the hero on the left and the enemy, which
      // stops at 3.5.
      wall.transform.SetPosition({1, 0, 0});
      wall.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 6});
    }
    // The enemy must stand still first, so that the shot's target and path are the same in each
    // run.
    ASSERT_TRUE(game.Until([&] { return game.EnemyNamed("Right1")->speed == 0; }));
    ASSERT_TRUE(game.Ready());
    game.Tap("Right1");
    // The enemy steps aside: the bullet misses it.
    game.EnemyNamed("Right1")->GetComponent<engine::Collider2D>()->SetEnabled(false);
    // Set by hand between the tap and the bullet's end, because a real loss of all hearts would
    // restart the stage.
    game.Hero().currentHeart = row.heartsInFlight;
    ASSERT_TRUE(game.Until([&] { return CountNamed(game.world, "HeroBullet(Clone)") == 1; }, 1));
    // "#FFCC00" is 255, 204, 0, and 204 / 255 is 0.8.
    EXPECT_EQ(game.world.Find("HeroBullet(Clone)")->GetComponent<engine::SpriteRenderer>()->color, (engine::Color{1, 0.8f, 0, 1}))
        << "the hero's bullet colour";
    EXPECT_TRUE(game.Until([&] { return CountNamed(game.world, "HeroBullet(Clone)") == 0; }, 3)) << "the bullet is gone";
    EXPECT_EQ(!game.Hero().disableShoot, row.shootsAgain);
    EXPECT_TRUE(game.EnemyNamed("Right1"));
    EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
  }
}

// The enemy shoots back and waits for its bullet. Both ways of ending it without a hit must clear
// currentlyShoot and let the hero shoot again.
TEST(ShooterGame, AnEnemyWhoseBulletIsDestroyedOrLostStopsWaitingForIt) {
  struct Row {
    const char* name;
    bool destroy;  // else the hero steps aside and the bullet leaves the view
  };
  for (const Row row : {Row{"destroyed", true}, Row{"lost", false}}) {
    SCOPED_TRACE(row.name);
    // Two points for two records, so both enemies are sure to be in the group.
    ShooterGame game({{{{12.5f, -1.5f, 0}, {12.5f, 1, 0}}, Pool(1, 1)}});
    ASSERT_TRUE(game.Ready());
    game.Tap("Wrong1");
    // Can be kept as a plain reference, since a wrong enemy stays alive after being hit.
    shooter::ShooterEnemy& enemy = *game.EnemyNamed("Wrong1");
    ASSERT_TRUE(game.Until([&] { return enemy.currentlyShoot; }, 3));
    ASSERT_TRUE(game.Until([&] { return CountNamed(game.world, "EnemyBullet(Clone)") == 1; }, 1));
    if (row.destroy) {
      game.world.Destroy(*game.world.Find("EnemyBullet(Clone)"));
    } else {
      game.Stage().FindPath("Player/Hero")->GetComponent<engine::Collider2D>()->SetEnabled(false);
    }
    EXPECT_TRUE(game.Until([&] { return !enemy.currentlyShoot; }, 3));
    EXPECT_TRUE(game.Until([&] { return !game.Hero().disableShoot; }, 3)) << "the wrong hit is over";
    // The heart is lost although the bullet did not reach the hero: the wrong tap costs it, not
    // the impact.
    EXPECT_EQ(game.Hero().currentHeart, 2);
  }
}

// A clip of 3 s means a wait of 3 s. With 0 there is no clip, and twice the 1 s "win" animation
// gives 2 s.
TEST(ShooterGame, TheNextStageComesAfterTheWinnerSoundOrTwiceTheWinAnimation) {
  struct Row {
    double winner;
    double wait;
  };
  for (const Row row : {Row{3, 3}, Row{0, 2}}) {
    SCOPED_TRACE(row.winner);
    ShooterGame game({{{{12.5f, -1.5f, 0}}, Pool(1, 0), row.winner}, {kThreePoints, Pool(1, 2)}});
    ASSERT_TRUE(game.Ready());
    game.Tap("Right1");
    ASSERT_TRUE(game.Until([&] { return game.Hero().animator->IsInState("win"); }, 3));
    // Looks 0.1 s before the change is due and, after the next wait, 0.05 s past it, so both an
    // early and a late change fail.
    game.Seconds(row.wait - 0.1);
    EXPECT_EQ(game.Stage().name, "Stage1");
    game.Seconds(0.15);
    EXPECT_EQ(game.Stage().name, "Stage2");
    EXPECT_EQ(game.Enemies().size(), 3u);
  }
}

// An aim below the fire point gives a positive mix, one above a negative mix, and a level one
// none.
TEST(ShooterGame, TheAimBendsBothConstraintsAgainstTheAimsHeight) {
  ShooterGame game({{kThreePoints, Pool(1, 4)}});
  ASSERT_TRUE(game.Ready());
  engine::Camera& camera = *engine::Camera::Main(game.world);
  const Vec3 fire = game.Hero().firePoint->Object().transform.Position();
  struct Row {
    const char* name;
    float dy;
    int sign;
  };
  for (const Row row : {Row{"below", -3, 1}, Row{"above", 3, -1}, Row{"level", 0, 0}}) {
    SCOPED_TRACE(row.name);
    // Shoot takes a screen position, so the target, 4 units to the right and dy up, is converted
    // through the camera.
    const Vec3 screen = camera.WorldToScreenPoint({fire.x + 4, fire.y + row.dy, 0});
    game.Hero().Shoot({screen.x, screen.y});
    const engine::SkeletonAnimation& skeleton = *game.Hero().skeletonMecanim;
    for (const char* constraint : {"hand_target", "body_target"}) {
      const float mix = skeleton.TransformConstraintMix(constraint);
      if (row.sign == 0) {
        EXPECT_NEAR(mix, 0, 1e-4f) << constraint;
      } else {
        // Multiplying by the expected sign lets one comparison cover both directions and asks for
        // a bend clearly away from 0.
        EXPECT_GT(mix * static_cast<float>(row.sign), 0.01f) << constraint;
      }
    }
    const float turned = game.Hero().firePoint->Object().transform.EulerAngles().z;
    // For dy 3 the distance is 5 and the sine 0.6. Comparing sines avoids a mismatch between a
    // negative angle and the same angle given as 360 less.
    EXPECT_NEAR(std::sin(turned * 3.14159265f / 180), row.dy / std::hypot(4.0f, row.dy), 1e-3f);
  }
}

TEST(ShooterGame, FaultsOfTheContentAreErrorsAtTheirStep) {
  ShooterGame game({{kThreePoints, Pool(1, 4)}});
  ASSERT_TRUE(game.Ready());
  shooter::ShooterPlayer& hero = game.Hero();
  // There are three hearts, so the valid indexes are 0 to 2, and 3 is the first one past the end.
  EXPECT_THROW(hero.heartSystem->ReduceHeart(3), engine::IndexError);
  EXPECT_THROW(hero.heartSystem->ReduceHeart(-1), engine::IndexError);

  // A hero's bullet meeting the hero has no enemy to tell: an error, and the bullet stays put.
  shooter::ShooterFirePoint& fire = *hero.firePoint;
  // Moves the fire point to the middle of the hero's own capsule, which is offset by 1, so the
  // bullet touches the hero as soon as it appears.
  fire.Object().transform.SetPosition(hero.Object().transform.Position() + Vec3{0, 1, 0});
  fire.myType = shooter::UnitType::Player;
  fire.playerScript = game.Hero().firePoint->playerScript;
  fire.SpawnBullet();
  game.Seconds(0.2);
  // Exactly one over 0.2 s: the contact is reported once and not again in each frame.
  ASSERT_EQ(game.exceptions.size(), 1u);
  EXPECT_NE(game.exceptions[0].find("ShooterEnemy"), std::string::npos) << game.exceptions[0];

  // No constraint to aim with: the shot fails at the aim.
  game.Hero().skeletonMecanim->SetSkeletonData(EnemySkeleton());
  EXPECT_THROW(hero.Shoot({900, 300}), engine::MissingReferenceError);
  game.world.Destroy(*game.world.Find("Main Camera"));
  // The step lets the destruction take effect before the hero looks for the camera.
  game.Steps(1);
  EXPECT_THROW(hero.Shoot({900, 300}), engine::MissingReferenceError) << "no main camera";
}

}  // namespace
}  // namespace shooter_test
