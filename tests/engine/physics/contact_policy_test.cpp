/*
 * Checks which contact events objects receive, and at which step, while items move, change or stop
 * taking part. The tests put ContactProbes on objects, run frames and compare what was recorded: +
 * for a begin, = for a stay and - for an end, with a run of equal stays shortened to a star in the
 * summary. Many expectations count steps exactly, so an added or removed frame changes the
 * expected numbers. The last two tests build a World directly and add a PhysicsSystem, so that the
 * frame length can differ from the physics step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/circle_collider_2d.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

using testing::ContactProbe;
using testing::PhysicsWorld;

// An item crosses a space: x from -3 to +3 by 0.25 per frame, one physics step per frame.
constexpr int kCrossingFrames = 24;
// Frame 0 is the starting place at -3, frame 12 lies on the space's centre at 0 and frame 24 is
// the far side at +3.
float CrossingX(int frame) { return -3.0f + 0.25f * static_cast<float>(frame); }

// One way of crossing: setUp chooses the bodies, triggers and parents, and move advances the item
// before each step. All rows must give the same events, however the item is moved.
struct Crossing {
  const char* name;
  std::function<void(PhysicsWorld&, SceneObject& item, SceneObject& space)> setUp;
  std::function<void(SceneObject& item, int frame)> move;  // before frame `frame` (1-based)
};

// Asks the body to be at the given place after the coming step, whereas MoveByTransform puts the
// object there at once and leaves it to the physics to notice.
void MoveByPhysics(SceneObject& item, int frame) {
  item.GetComponent<RigidBody2D>()->MovePosition({CrossingX(frame), 0});
}
void MoveByTransform(SceneObject& item, int frame) { item.transform.SetPosition({CrossingX(frame), 0, 0}); }

TEST(ContactPolicy, ItemCrossingASpaceBeginsStaysAndEnds) {
  const Crossing rows[] = {
      {"kinematic item, physics move, space with a static body",
       [](PhysicsWorld&, SceneObject& item, SceneObject& space) {
         PhysicsWorld::AddBody(item, BodyType::Kinematic);
         PhysicsWorld::AddBody(space, BodyType::Static);
       },
       MoveByPhysics},
      {"light dynamic item, physics move, trigger space without body",
       [](PhysicsWorld&, SceneObject& item, SceneObject& space) {
         RigidBody2D& body = PhysicsWorld::AddBody(item, BodyType::Dynamic);
         body.mass = 0.0001f;
         body.freezeRotation = true;
         // A trigger reports contacts without pushing. A solid space would hold a dynamic item
         // back, and it would never reach x = 3.
         space.GetComponent<BoxCollider2D>()->SetTrigger(true);
       },
       MoveByPhysics},
      {"item without body moved by its transform, kinematic space",
       [](PhysicsWorld&, SceneObject&, SceneObject& space) { PhysicsWorld::AddBody(space, BodyType::Kinematic); },
       MoveByTransform},
      {"kinematic item moved by its velocity, space without body",
       [](PhysicsWorld&, SceneObject& item, SceneObject&) {
         PhysicsWorld::AddBody(item, BodyType::Kinematic).SetVelocity({15, 0});  // 0.25 per 1/60 s
       },
       [](SceneObject&, int) {}},
      {"dynamic item moved by its transform, trigger space with a kinematic body",
       [](PhysicsWorld&, SceneObject& item, SceneObject& space) {
         PhysicsWorld::AddBody(item, BodyType::Dynamic);
         PhysicsWorld::AddBody(space, BodyType::Kinematic);
         space.GetComponent<BoxCollider2D>()->SetTrigger(true);
       },
       MoveByTransform},
      {"UI item under content moved by a scroll view, window without body",
       [](PhysicsWorld& t, SceneObject& item, SceneObject&) {
         // The content stands at the origin and the item keeps its world place, so its local x is
         // -3. From then on only the parent moves.
         SceneObject& content = t.world.CreateObject("Content");
         item.SetParent(&content, true);
       },
       [](SceneObject& item, int frame) {
         // Adding 3 makes up for the item's local x of -3: at frame 24 the content is at 6 and the
         // item at 3. The item's own transform is never written, so the contact depends on the
         // parent's movement being noticed.
         item.Parent()->transform.SetPosition({CrossingX(frame) + 3.0f, 0, 0});
       }},
  };
  for (const Crossing& row : rows) {
    SCOPED_TRACE(row.name);
    PhysicsWorld t;
    SceneObject& item = t.Box("Item", {CrossingX(0), 0});
    SceneObject& space = t.Box("Space", {0, 0});
    row.setUp(t, item, space);
    auto& itemProbe = item.AddComponent<ContactProbe>();
    auto& spaceProbe = space.AddComponent<ContactProbe>();
    for (int frame = 1; frame <= kCrossingFrames; ++frame) {
      row.move(item, frame);
      t.world.Step();
    }
    EXPECT_NEAR(item.transform.Position().x, 3.0f, 1e-3f);
    // The crossing is over by now; two more frames give a late end event time to arrive before the
    // summaries are compared.
    t.Frames(2);
    EXPECT_EQ(itemProbe.Summary(), "+Space =Space* -Space");
    EXPECT_EQ(spaceProbe.Summary(), "+Item =Item* -Item");
    // Touching from x = -1 to x = +1: nine steps (one later for solver contacts of dynamic bodies).
    EXPECT_GE(itemProbe.Count("=Space"), 7);
    EXPECT_LE(itemProbe.Count("=Space"), 9);
    EXPECT_EQ(t.physics.TouchingCount(), 0);
    EXPECT_EQ(t.Count(LogType::Error) + t.Count(LogType::Exception), 0);
  }
}

TEST(ContactPolicy, StaysReportTheDistancesOfTheCloseTest) {
  // The drag-and-drop closeness test reads both positions in the stay hook; they must be where
  // the step put the bodies.
  PhysicsWorld t;
  // Half the item's width plus half the space's is 0.5 + 1, so the two meet at x = -1.5. The
  // height of 0.5 makes the distance differ from plain x.
  SceneObject& item = t.Box("Item", {-2, 0.5f});
  SceneObject& space = t.Box("Space", {0, 0}, {2, 2});
  PhysicsWorld::AddBody(item, BodyType::Kinematic);
  PhysicsWorld::AddBody(space, BodyType::Static);
  auto& probe = item.AddComponent<ContactProbe>();
  std::vector<float> distances;
  std::vector<bool> close;
  probe.onContact = [&](ContactProbe& self, char kind, SceneObject& other) {
    // The begin is skipped, so the list holds stays only and lines up with the x values listed
    // below.
    if (kind != '=') return;
    const Vec3 a = self.GetTransform().Position(), b = other.transform.Position();
    const float distance = std::hypot(a.x - b.x, a.y - b.y);
    distances.push_back(distance);
    close.push_back(distance < 1.0f);
  };
  for (int frame = 1; frame <= 8; ++frame) {
    item.GetComponent<RigidBody2D>()->MovePosition({-2.0f + 0.25f * static_cast<float>(frame), 0.5f});
    t.world.Step();
  }
  // Touching from x = -1.5; stays from the step after, at x = -1.25, -1.0, -0.75, -0.5, -0.25, 0.
  const std::vector<float> xs{-1.25f, -1.0f, -0.75f, -0.5f, -0.25f, 0.0f};
  ASSERT_EQ(distances.size(), xs.size());
  // The closeness answer changes within the list: at x = -1.0 the distance is about 1.118 and not
  // close, at x = -0.75 it is about 0.901 and close. Positions lagging one step behind would shift
  // that change and fail.
  for (std::size_t i = 0; i < xs.size(); ++i) {
    EXPECT_NEAR(distances[i], std::hypot(xs[i], 0.5f), 1e-4f) << "stay " << i;
    EXPECT_EQ(close[i], std::hypot(xs[i], 0.5f) < 1.0f) << "stay " << i;
  }
}

// One way for the item to stop taking part, with the moment the space must hear of it and the
// events the item's own probe should have recorded.
struct Stop {
  const char* name;
  std::function<void(PhysicsWorld&, SceneObject& item)> stop;
  bool endsBeforeTheFrameEnds;  // inside the call, without another frame
  const char* itemAfter;        // the item's own events
};

TEST(ContactPolicy, ContactsEndWhenAColliderStopsTakingPart) {
  // An object that is deactivated hears no end itself, although the space does. Disabling or
  // destroying just the collider leaves the object active, so there its own probe gets the end as
  // well.
  const Stop rows[] = {
      {"collider disabled",
       [](PhysicsWorld&, SceneObject& item) { item.GetComponent<BoxCollider2D>()->SetEnabled(false); }, true,
       "+Space =Space* -Space"},
      {"object deactivated", [](PhysicsWorld&, SceneObject& item) { item.SetActive(false); }, true, "+Space =Space*"},
      {"collider destroyed",
       [](PhysicsWorld& t, SceneObject& item) { t.world.Destroy(*item.GetComponent<BoxCollider2D>()); }, false,
       "+Space =Space* -Space"},
      {"object destroyed", [](PhysicsWorld& t, SceneObject& item) { t.world.Destroy(item); }, false, "+Space =Space*"},
      {"body removed, collider kept",
       [](PhysicsWorld& t, SceneObject& item) { t.world.Destroy(*item.GetComponent<RigidBody2D>()); }, false,
       "+Space =Space*"},
  };
  for (const Stop& row : rows) {
    SCOPED_TRACE(row.name);
    PhysicsWorld t;
    SceneObject& item = t.Box("Item", {0.5f, 0});
    SceneObject& space = t.Box("Space", {0, 0});
    PhysicsWorld::AddBody(item, BodyType::Kinematic);
    // Held through a Ref because one row destroys the whole object, probe included; the check
    // further down looks at the Ref before reading from it.
    const Ref<ContactProbe> itemProbe(item.AddComponent<ContactProbe>());
    auto& spaceProbe = space.AddComponent<ContactProbe>();
    t.Frames(3);
    // Contact must be established first, or the end expected below would have nothing to end.
    ASSERT_EQ(spaceProbe.Summary(), "+Item =Item*");
    row.stop(t, item);
    // Comparing with the flag tests both directions: disabling and deactivating must deliver the
    // end inside the call, while the rows that use Destroy must not have delivered it yet.
    EXPECT_EQ(spaceProbe.events.back() == "-Item", row.endsBeforeTheFrameEnds);
    t.Frames(3);
    // Without its body the item still has a collider and goes on touching the space, so no end may
    // appear. The row is recognised by its name, so renaming it in the table means renaming it
    // here.
    const bool stillTakesPart = std::string(row.name) == "body removed, collider kept";
    EXPECT_EQ(spaceProbe.Summary(), stillTakesPart ? "+Item =Item*" : "+Item =Item* -Item");
    if (itemProbe) {
      EXPECT_EQ(itemProbe->Summary(), row.itemAfter);
    }
    EXPECT_EQ(t.Count(LogType::Error) + t.Count(LogType::Exception), 0);
  }
}

TEST(ContactPolicy, ObjectDestroyedInItsOwnContactHookEndsAtTheEndOfTheFrame) {
  PhysicsWorld t;
  SceneObject& item = t.Box("Item", {-2, 0});
  SceneObject& space = t.Box("Space", {0, 0});
  // At 1/60 s per step this is 0.5 per frame, so the item comes from -2 to the space's edge at x =
  // -1 in two frames, well within the six run below.
  PhysicsWorld::AddBody(item, BodyType::Kinematic).SetVelocity({30, 0});
  auto& itemProbe = item.AddComponent<ContactProbe>();
  auto& spaceProbe = space.AddComponent<ContactProbe>();
  bool aliveAtEnd = false;
  itemProbe.onContact = [&](ContactProbe& self, char kind, SceneObject&) {
    // Destroys the object from inside its own begin hook. The object has to last until the frame
    // ends, and no stay follows because it is gone before the next step.
    if (kind == '+') self.GetWorld().Destroy(self.Object());
  };
  spaceProbe.onContact = [&](ContactProbe&, char kind, SceneObject& other) {
    // Reads the name from the object passed to the end hook, which shows that the destroyed item
    // can still be used while its contact is being ended.
    if (kind == '-') aliveAtEnd = other.name == "Item";
  };
  t.Frames(6);
  EXPECT_EQ(spaceProbe.Summary(), "+Item -Item");
  EXPECT_TRUE(aliveAtEnd);
  EXPECT_FALSE(t.world.Find("Item"));
  EXPECT_EQ(t.physics.TouchingCount(), 0);
}

TEST(ContactPolicy, EnablingAnOverlappingColliderBeginsAtTheNextStep) {
  for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static}) {
    SCOPED_TRACE(static_cast<int>(type));
    PhysicsWorld t;
    SceneObject& item = t.Box("Item", {0.5f, 0});
    SceneObject& space = t.Box("Space", {0, 0});
    // As a trigger the space does not push the dynamic item out of the overlap, so all three body
    // types can expect the same events.
    space.GetComponent<BoxCollider2D>()->SetTrigger(true);
    PhysicsWorld::AddBody(item, type);
    auto& probe = space.AddComponent<ContactProbe>();
    auto& collider = *item.GetComponent<BoxCollider2D>();
    collider.SetEnabled(false);
    t.Frames(3);
    EXPECT_EQ(probe.Summary(), "");
    collider.SetEnabled(true);
    // Still empty right after the call: enabling waits for the next step, unlike disabling, which
    // ends its contacts at once.
    EXPECT_EQ(probe.Summary(), "");
    t.Frames(1);
    EXPECT_EQ(probe.Summary(), "+Item");
    t.Frames(2);
    EXPECT_EQ(probe.Summary(), "+Item =Item*");
  }
}

TEST(ContactPolicy, SwitchingBodyTypeOrShapeWhileTouchingKeepsTheContact) {
  PhysicsWorld t;
  SceneObject& item = t.Box("Item", {0.5f, 0});
  SceneObject& space = t.Box("Space", {0, 0});
  space.GetComponent<BoxCollider2D>()->SetTrigger(true);
  RigidBody2D& body = PhysicsWorld::AddBody(item, BodyType::Dynamic);
  auto& probe = item.AddComponent<ContactProbe>();
  t.Frames(2);
  // Four switches of two frames each, with two frames before and two after, make the twelve steps
  // counted at the end. An end and a new begin at any switch would show up in the summary.
  for (BodyType type : {BodyType::Kinematic, BodyType::Static, BodyType::Dynamic, BodyType::Static}) {
    body.bodyType = type;
    t.Frames(2);
  }
  // Size and scale together make the item 1.8 wide. It overlaps the space throughout, so the new
  // shape has to carry on the old contact.
  item.GetComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
  item.transform.SetLocalScale({1.2f, 1.2f, 1});
  t.Frames(2);
  EXPECT_EQ(probe.Summary(), "+Space =Space*");
  EXPECT_EQ(probe.Count("=Space"), 11);  // twelve steps: a begin, then a stay at each
}

TEST(ContactPolicy, NoContactsWithinOneBodyOrOneObject) {
  PhysicsWorld t;
  // Two colliders on one object without body.
  SceneObject& pair = t.Box("Pair", {0, 0});
  // The circle lies over the box of the same object, so the empty summary comes from a rule and
  // not from distance.
  pair.AddComponent<CircleCollider2D>();
  auto& pairProbe = pair.AddComponent<ContactProbe>();
  // A body with a collider on a child: one rigid body.
  SceneObject& bucket = t.Box("Bucket", {5, 0});
  PhysicsWorld::AddBody(bucket, BodyType::Dynamic);
  SceneObject& wall = t.Box("Wall", {5.5f, 0});
  // The wall keeps its world place and overlaps the bucket by half its width, yet both now belong
  // to the bucket's body and must not report each other.
  wall.SetParent(&bucket, true);
  auto& wallProbe = wall.AddComponent<ContactProbe>();
  // Colliders without bodies, one under the other (a roulette window and its items): they touch.
  SceneObject& window = t.Box("Window", {-5, 0});
  SceneObject& strip = t.Box("StripItem", {-5, 0.5f});
  strip.SetParent(&window, true);
  auto& windowProbe = window.AddComponent<ContactProbe>();
  t.Frames(3);
  EXPECT_EQ(pairProbe.Summary(), "");
  EXPECT_EQ(wallProbe.Summary(), "");
  EXPECT_EQ(windowProbe.Summary(), "+StripItem =StripItem*");
  // The wall has no body of its own, so its collider is attached to the one found on its parent.
  EXPECT_EQ(wall.GetComponent<BoxCollider2D>()->AttachedBody(), bucket.GetComponent<RigidBody2D>());
}

TEST(ContactPolicy, SolidCollidersPushDynamicBodiesTriggersOnlyReport) {
  struct Row {
    const char* name;
    BodyType itemType;
    bool wallIsTrigger;
    bool stopped;
  };
  const Row rows[] = {
      {"dynamic item, solid wall", BodyType::Dynamic, false, true},
      {"dynamic item, trigger wall", BodyType::Dynamic, true, false},
      {"kinematic item, solid wall", BodyType::Kinematic, false, false},
  };
  // The target keeps moving on to x = 3 in every row, so the final position shows whether the wall
  // held the item back. Only a dynamic body against a solid wall is stopped; all three still
  // report the contact.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PhysicsWorld t;
    SceneObject& item = t.Box("Item", {-3, 0});
    SceneObject& wall = t.Box("Wall", {0, 0}, {0.5f, 4});
    wall.GetComponent<BoxCollider2D>()->SetTrigger(row.wallIsTrigger);
    RigidBody2D& body = PhysicsWorld::AddBody(item, row.itemType);
    body.freezeRotation = true;
    auto& probe = item.AddComponent<ContactProbe>();
    for (int frame = 1; frame <= kCrossingFrames; ++frame) {
      body.MovePosition({CrossingX(frame), 0});
      t.world.Step();
    }
    const float x = item.transform.Position().x;
    // The wall extends 0.25 and the item 0.5 from their centres, so the item comes to rest near x
    // = -0.75. The limits leave 0.05 on each side for the solver.
    if (row.stopped) {
      EXPECT_LT(x, -0.7f);
      EXPECT_GT(x, -0.8f);
    } else {
      EXPECT_NEAR(x, 3.0f, 1e-3f);
    }
    EXPECT_EQ(probe.events.front(), "+Wall");
  }
}

TEST(ContactPolicy, ASleepingBodyKeepsItsContactsAndWakesForNewOnes) {
  // Takes over the helper's other settings and puts gravity back, because the ball has to fall and
  // come to rest before it can sleep.
  PhysicsOptions options = PhysicsWorld::WithoutGravity();
  options.gravity = {0, -10};
  PhysicsWorld t(options);
  t.Box("Ground", {0, -0.5f}, {10, 1});
  SceneObject& ball = t.world.CreateObject("Ball");
  ball.transform.SetPosition({0, 1, 0});
  ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
  ball.AddComponent<RigidBody2D>();
  auto& probe = ball.AddComponent<ContactProbe>();
  SceneObject& marker = t.Box("Marker", {5, 0});
  marker.GetComponent<BoxCollider2D>()->SetTrigger(true);
  t.Frames(180);  // long enough to fall asleep
  // Remembered once the ball is at rest, so the checks that follow do not depend on how long the
  // fall took. Ten more frames must then add exactly ten stays, asleep or not.
  const int stays = probe.Count("=Ground");
  t.Frames(10);
  EXPECT_EQ(probe.Count("=Ground"), stays + 10);
  marker.transform.SetPosition({0, 0.3f, 0});  // put onto the sleeping ball
  t.Frames(2);
  ball.transform.SetLocalScale({1.1f, 1.1f, 1});  // reshaped while touching
  t.Frames(3);
  EXPECT_EQ(probe.Count("+Marker"), 1);
  // Five frames follow the marker's move, two before the ball is scaled and three after. The first
  // gives the begin and the other four a stay each, so scaling the ball did not restart the
  // contact.
  EXPECT_EQ(probe.Count("=Marker"), 4);
  EXPECT_EQ(probe.Count("+Ground"), 1);
  EXPECT_EQ(probe.Count("-Ground") + probe.Count("-Marker"), 0);
  // The ten sleeping frames and the five after them: neither waking nor the new shape lost a stay
  // with the ground.
  EXPECT_EQ(probe.Count("=Ground"), stays + 15);
}

TEST(ContactPolicy, StaysComeAtThePhysicsRateWhateverTheFrameRate) {
  // The value -1 means not yet measured. The first rate in the loop, 30, fills it in, and the
  // later rates are compared with that count.
  int staysAt60 = -1;
  for (double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    WorldOptions options = testing::QuietOptions();
    // Sets the length of a world frame only; the physics keeps its own step. At 30 frames a second
    // some frames hold two physics steps, at 144 many hold none.
    options.fixedStep = 1.0 / fps;
    World world(options);
    auto& physics = world.AddSystem(std::make_unique<PhysicsSystem>(world));  // 50 Hz, gravity
    SceneObject& ball = world.CreateObject("Ball");
    ball.transform.SetPosition({0, 2, 0});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    ball.AddComponent<RigidBody2D>();
    SceneObject& ground = world.CreateObject("Ground");
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>().SetSize({10, 1});
    auto& probe = ball.AddComponent<testing::ContactProbe>();
    // Two seconds at any rate: 60, 120 or 288 frames. At 50 steps a second each must come to 100
    // physics steps.
    const int frames = static_cast<int>(fps * 2);
    for (int i = 0; i < frames; ++i) world.Step();
    EXPECT_EQ(physics.StepCount(), 100u);
    EXPECT_NEAR(ball.transform.Position().y, 0.25f, 0.02f);
    EXPECT_EQ(probe.Summary(), "+Ground =Ground*");
    if (staysAt60 < 0) staysAt60 = probe.Count("=Ground");
    EXPECT_EQ(probe.Count("=Ground"), staysAt60);
  }
}

TEST(PhysicsSystem, ASlowFrameCatchesUpAtMostEightSteps) {
  WorldOptions options = testing::QuietOptions();
  options.fixedStep = 0.5;  // frames of half a second: 25 steps each at 50 Hz
  World world(options);
  auto& physics = world.AddSystem(std::make_unique<PhysicsSystem>(world));
  world.Step();
  EXPECT_EQ(physics.StepCount(), 8u);
  // The second frame is limited to eight again, which shows that the limit applies to each frame
  // and not just to the first.
  world.Step();
  EXPECT_EQ(physics.StepCount(), 16u);
}

}  // namespace
}  // namespace engine
