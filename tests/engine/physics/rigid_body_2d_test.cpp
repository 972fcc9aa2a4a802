/*
 * Drives bodies through velocities, impulses, forces, moves and direct placement, and compares the
 * transforms with values worked out by hand. Each test builds its own world, sets the bodies up,
 * runs a number of frames and then reads the result. A frame is one physics step of 1/60 s, so 60
 * frames are one second of motion and speeds turn directly into distances. Transform and body
 * describe the same placement, and several tests write one and read the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/circle_collider_2d.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

using testing::ContactProbe;
using testing::PhysicsWorld;

// Changes only the gravity; the step of 1/60 s stays, and the expected distances rest on it.
PhysicsOptions WithGravity() {
  PhysicsOptions options = PhysicsWorld::WithoutGravity();
  options.gravity = {0, -10};
  return options;
}

TEST(RigidBody2D, VelocityImpulseForceAndGravityScale) {
  PhysicsWorld t(WithGravity());
  SceneObject& falling = t.Box("Falling", {0, 10});
  // Added directly rather than through AddBody, which sets gravityScale to 0, so of the four
  // bodies only this one falls.
  falling.AddComponent<RigidBody2D>();
  SceneObject& floating = t.Box("Floating", {5, 10});
  RigidBody2D& floater = PhysicsWorld::AddBody(floating, BodyType::Dynamic);
  floater.mass = 2;
  floater.AddImpulse({4, 0});
  EXPECT_FLOAT_EQ(floater.Velocity().x, 2);  // at once: impulse / mass
  SceneObject& gliding = t.Box("Gliding", {-5, 10});
  RigidBody2D& glider = PhysicsWorld::AddBody(gliding, BodyType::Kinematic);
  glider.SetVelocity({3, 0});
  glider.AddImpulse({100, 0});  // no effect on a kinematic body
  SceneObject& pushed = t.Box("Pushed", {20, 10});
  RigidBody2D& push = PhysicsWorld::AddBody(pushed, BodyType::Dynamic);
  push.AddForce({60, 0});  // one step of 1/60 s: +1 unit/s

  t.Frames(60);
  // A free fall of one second at 10 units/s² covers about 5 units and ends near -10 units/s. The
  // bounds leave room for the way the solver adds up its steps.
  EXPECT_LT(falling.transform.Position().y, 6);
  EXPECT_LT(falling.GetComponent<RigidBody2D>()->Velocity().y, -9);
  // 5 + 2 units/s * 1 s = 7; the glider below goes from -5 at 3 units/s to -2.
  EXPECT_NEAR(floating.transform.Position().x, 7, 1e-3f);
  EXPECT_FLOAT_EQ(floating.transform.Position().y, 10);
  EXPECT_NEAR(gliding.transform.Position().x, -2, 1e-3f);
  EXPECT_FLOAT_EQ(glider.Velocity().x, 3);
  // A force counts for one step only. If it stayed on for all 60 frames, the speed would be near
  // 60.
  EXPECT_NEAR(push.Velocity().x, 1, 1e-4f);
}

TEST(RigidBody2D, PhysicsMoveArrivesAndLeavesTheVelocityAsItWas) {
  for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static}) {
    SCOPED_TRACE(static_cast<int>(type));
    PhysicsWorld t;
    SceneObject& item = t.Box("Item", {0, 0});
    RigidBody2D& body = PhysicsWorld::AddBody(item, type);
    body.SetVelocity({0, 1});
    t.Frames(1);
    body.MovePosition({1.5f, -1});  // the solver moves a body at most 2 units per step
    t.Frames(1);
    const Vec3 p = item.transform.Position();
    EXPECT_NEAR(p.x, 1.5f, 1e-4f);
    EXPECT_NEAR(p.y, -1, 1e-4f);
    // Covering about 1.8 units in one step means more than 100 units/s, and none of that may
    // remain once the body has arrived. A static body never takes on the velocity set above, so it
    // reads 0.
    EXPECT_FLOAT_EQ(body.Velocity().y, type == BodyType::Static ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 0);
  }
}

// An item let go in the frame after its drag asked for a move, before a step ran, is put back at
// its start: the move must not carry it off again, even when it had not moved yet.
TEST(RigidBody2D, APlacementAfterAMoveWasAskedCancelsTheMoveAndOneBeforeKeepsIt) {
  struct Row {
    const char* name;
    bool placeFirst;
    Vec3 placed;
    Vec2 expected;
  };
  // The last call wins. The third row places the item exactly where it already is, so comparing
  // old and new positions would not notice it; the act of placing must itself cancel the move.
  const Row rows[] = {
      {"placed, then moved", true, {-3, 0, 0}, {-2, 1}},
      {"moved, then placed elsewhere", false, {-3, 0, 0}, {-3, 0}},
      {"moved, then placed back where it was", false, {0, 0, 0}, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PhysicsWorld t;
    SceneObject& item = t.Box("Item", {0, 0});
    RigidBody2D& body = PhysicsWorld::AddBody(item, BodyType::Kinematic);
    t.Frames(1);
    if (row.placeFirst) item.transform.SetPosition(row.placed);
    body.MovePosition({-2, 1});
    if (!row.placeFirst) item.transform.SetPosition(row.placed);
    // The second frame would show a move that was only put off by one step.
    t.Frames(2);
    const Vec3 p = item.transform.Position();
    EXPECT_NEAR(p.x, row.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, row.expected.y, 1e-4f);
  }
}

TEST(RigidBody2D, ThePlacementGoesBothWays) {
  PhysicsWorld t;
  SceneObject& wheel = t.Box("Wheel", {1, 2});
  wheel.transform.SetLocalPosition({1, 2, 5});
  RigidBody2D& body = PhysicsWorld::AddBody(wheel, BodyType::Kinematic);
  body.SetAngularVelocity(90);
  t.Frames(30);
  // 90 degrees/s for 30 steps of 1/60 s is 45 degrees.
  EXPECT_NEAR(wheel.transform.EulerAngles().z, 45, 1e-3f);
  EXPECT_FLOAT_EQ(wheel.transform.Position().z, 5);  // the solver never touches z
  // Setting the transform teleports the body; it turns on from there.
  wheel.transform.SetPosition({-4, 0, 5});
  // Only the angle is reset. The angular velocity lives on, which is why the next 30 frames reach
  // 45 again.
  body.SetRotation(0);
  t.Frames(30);
  EXPECT_NEAR(wheel.transform.Position().x, -4, 1e-4f);
  EXPECT_NEAR(body.Rotation(), 45, 1e-3f);
  // Unturned, the box would end at x = -4.5. Turned by 45 degrees its corner reaches about -4.71,
  // so only then does it cover -4.6.
  EXPECT_TRUE(wheel.GetComponent<BoxCollider2D>()->OverlapPoint({-4.6f, 0}));  // the box turned with it
}

TEST(RigidBody2D, ABodyTurnedRoundAboutYTurnsInThePlaneAndStaysMirrored) {
  PhysicsWorld t;
  SceneObject& wheel = t.world.CreateObject("Wheel");
  wheel.transform.SetEulerAngles({0, 180, 0});
  auto& box = wheel.AddComponent<BoxCollider2D>();
  box.SetSize({0.5f, 0.5f});
  box.SetOffset({2, 0});
  RigidBody2D& body = PhysicsWorld::AddBody(wheel, BodyType::Kinematic);
  body.SetAngularVelocity(90);
  t.Frames(30);
  // Turned round about y, the object's x axis points left, which is 180 degrees in the plane.
  // Another 45 make 225, the same angle as -135.
  EXPECT_NEAR(body.Rotation(), -135, 1e-2f);
  EXPECT_NEAR(wheel.transform.Forward().z, -1, 1e-5f) << "still turned round";
  const auto sitsOnTheTransformsOffset = [&] {
    // The transform says where the offset should be, and the box reaches only 0.25 to each side,
    // so a collider that lost the mirroring would miss this point.
    const Vec3 centre = wheel.transform.TransformPoint({2, 0, 0});
    return box.OverlapPoint({centre.x, centre.y});
  };
  EXPECT_TRUE(sitsOnTheTransformsOffset());
  // Without this the single frame below would turn the body 1.5 degrees past 90.
  body.SetAngularVelocity(0);
  body.SetRotation(90);
  t.Frames(1);
  EXPECT_NEAR(body.Rotation(), 90, 1e-3f);
  EXPECT_NEAR(wheel.transform.Forward().z, -1, 1e-5f);
  EXPECT_TRUE(sitsOnTheTransformsOffset());
}

TEST(RigidBody2D, ChildrenMoveWithTheirParentsBodyAndFreezingKeepsItUpright) {
  PhysicsWorld t(WithGravity());
  SceneObject& ground = t.Box("Ground", {0, -0.5f}, {20, 1});
  (void)ground;
  SceneObject& cart = t.Box("Cart", {0, 3});
  RigidBody2D& body = cart.AddComponent<RigidBody2D>();
  body.freezeRotation = true;
  SceneObject& mast = t.world.CreateObject("Mast", &cart);
  mast.transform.SetLocalPosition({1.5f, 0, 0});  // off centre: without the freeze it would tip over
  mast.AddComponent<BoxCollider2D>();
  auto& probe = mast.AddComponent<ContactProbe>();
  t.Frames(120);
  // The ground's top is at y = 0, so a cart one unit high comes to rest at 0.5. The fall takes
  // about 0.7 s of the 2 s run.
  EXPECT_NEAR(cart.transform.Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(cart.transform.EulerAngles().z, 0, 1e-3f);
  EXPECT_NEAR(mast.transform.Position().x, 1.5f, 1e-3f);
  // The mast has no body of its own, yet its probe hears the contact. A bounce would add "-Ground"
  // and a second "+Ground".
  EXPECT_EQ(probe.Summary(), "+Ground =Ground*");
  EXPECT_EQ(mast.GetComponent<BoxCollider2D>()->AttachedBody(), Ref<RigidBody2D>(body));
}

TEST(RigidBody2D, CopiesOfATemplateStartAtRestWithTheirOwnContacts) {
  PhysicsWorld t;
  SceneObject& space = t.Box("Space", {0, 0}, {10, 1});
  space.GetComponent<BoxCollider2D>()->SetTrigger(true);
  auto& spaceProbe = space.AddComponent<ContactProbe>();
  // The template is never part of the world; only its copies are.
  auto original = std::make_unique<SceneObject>("Bullet");
  original->AddComponent<testing::ContactProbe>();
  original->AddComponent<CircleCollider2D>().SetRadius(0.25f);
  original->AddComponent<RigidBody2D>().gravityScale = 0;
  SceneObject& first = t.world.Instantiate(*original, {-2, 0, 0}, {});
  first.GetComponent<RigidBody2D>()->SetVelocity({0, 5});
  // Copied while the first bullet already has a velocity, which must not come along: the second
  // one has to stay at y = 0.
  SceneObject& second = t.world.Instantiate(first, {2, 0, 0}, {});
  t.Frames(3);
  EXPECT_GT(first.transform.Position().y, 0.2f);
  EXPECT_FLOAT_EQ(second.transform.Position().y, 0);
  // Count compares whole strings, so the copy of the copy, whose name has "(Clone)" twice, is not
  // counted here.
  EXPECT_EQ(spaceProbe.Count("+Bullet(Clone)"), 1);
  EXPECT_EQ(spaceProbe.Count("+Bullet(Clone)(Clone)"), 1);
  EXPECT_EQ(second.GetComponent<ContactProbe>()->Summary(), "+Space =Space*");
}

}  // namespace
}  // namespace engine
