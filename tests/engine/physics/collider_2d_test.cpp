/*
 * Checks how 2D colliders turn their fields and their object's placement into a shape that can be
 * probed. The tests build a small PhysicsWorld, add a collider, run a frame or call Sync so that
 * the shape is brought up to date, and then ask OverlapPoint or Overlaps. Bad shapes must be
 * logged as errors and leave the collider without a shape. The later tests change something after
 * the scene has settled, because updates are done only where a change was noticed. Tables of rows
 * hold the cases, and SCOPED_TRACE names the row that failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/outline_source.h"
#include "engine/physics/polygon_collider_2d.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine {
namespace {

using testing::PhysicsWorld;

/// Adds a collider whose fields are set first, as the scene loader does.
template <class C, class Set>
Collider2D& Added(SceneObject& object, Set set) {
  // The component is filled in while it is still detached, so it never sits on the object with its
  // default values. Ownership then passes to the object, and the returned reference points at the
  // component it holds.
  auto collider = std::make_unique<C>();
  set(*collider);
  return static_cast<C&>(object.AddComponent(std::move(collider)));
}

// Each row runs without and with a dynamic body, because the error and the missing shape must not
// depend on whether a body is there to carry the collider.
TEST(Collider2D, BadShapesAreContentErrorsAndTakeNoPart) {
  struct Row {
    const char* name;
    std::function<Collider2D&(SceneObject&)> add;
    const char* message;
  };
  // Returns a factory for a row. The inner lambda captures the points by value, since it is stored
  // in the table and called long after this call has returned.
  auto polygon = [](std::vector<Vec2> points) {
    return [points](SceneObject& o) -> Collider2D& {
      return Added<PolygonCollider2D>(o, [&](PolygonCollider2D& c) { c.SetPoints(points); });
    };
  };
  const Row rows[] = {
      {"polygon of two points", polygon({{0, 0}, {1, 0}}),
       "PolygonCollider2D has 2 points; a polygon needs at least 3"},
      {"polygon on a line", polygon({{0, 0}, {1, 0}, {2, 0}}), "PolygonCollider2D encloses no area"},
      {"polygon crossing itself", polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), "edges that cross"},
      {"polygon with no points and nothing to trace", polygon({}), "has no points"},
      {"circle of radius 0",
       [](SceneObject& o) -> Collider2D& {
         return Added<CircleCollider2D>(o, [](CircleCollider2D& c) { c.SetRadius(0); });
       },
       "CircleCollider2D has radius 0; a circle needs a positive radius"},
      {"box without width",
       [](SceneObject& o) -> Collider2D& { return Added<BoxCollider2D>(o, [](BoxCollider2D& c) {
                                             c.SetSize({0, 1});
                                           }); },
       "needs a positive width and height"},
      {"capsule of negative size",
       [](SceneObject& o) -> Collider2D& {
         return Added<CapsuleCollider2D>(o, [](CapsuleCollider2D& c) { c.SetSize({-1, 2}); });
       },
       "needs a positive width and height"},
      {"offset not a number",
       [](SceneObject& o) -> Collider2D& {
         return Added<CircleCollider2D>(o, [](CircleCollider2D& c) { c.SetOffset({std::nanf(""), 0}); });
       },
       "offset that is not a finite number"},
  };
  for (const Row& row : rows) {
    for (bool withBody : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (withBody ? ", on a dynamic body" : ""));
      PhysicsWorld t;
      SceneObject& object = t.world.CreateObject("Bad");
      if (withBody) PhysicsWorld::AddBody(object, BodyType::Dynamic);
      Collider2D& collider = row.add(object);
      // This box lies at the origin, where the bad collider would be too. If the bad shape took
      // part after all, the two would touch and TouchingCount would not be 0.
      t.Box("Other", {0, 0});
      // Three frames but exactly one error: a bad shape is reported once, not again at each frame.
      t.Frames(3);
      ASSERT_EQ(t.Count(LogType::Error), 1);
      // Searching backwards from position 0 can match only at the very start, so this checks that
      // the message begins with the prefix naming the object.
      EXPECT_EQ(t.log[0].message.rfind("physics: Bad: ", 0), 0u) << t.log[0].message;
      EXPECT_NE(t.log[0].message.find(row.message), std::string::npos) << t.log[0].message;
      EXPECT_FALSE(collider.HasShape());
      EXPECT_FALSE(collider.OverlapPoint({0, 0}));
      EXPECT_EQ(t.physics.TouchingCount(), 0);
    }
  }
}

TEST(Collider2D, FixingABadShapeMakesItWork) {
  PhysicsWorld t;
  SceneObject& object = t.world.CreateObject("Item");
  auto& circle = object.AddComponent<CircleCollider2D>();
  circle.SetRadius(-1);
  t.Frames(1);
  // The setter alone brings the collider back, with no need to add it again. The error count below
  // stays at 1, the one logged for the radius of -1.
  circle.SetRadius(0.5f);
  t.Frames(1);
  EXPECT_TRUE(circle.HasShape());
  EXPECT_TRUE(circle.OverlapPoint({0.4f, 0}));
  EXPECT_EQ(t.Count(LogType::Error), 1);
}

TEST(Collider2D, BodyWithoutColliderIsAContentError) {
  PhysicsWorld t;
  SceneObject& lonely = t.world.CreateObject("Lonely");
  // One object with two faults at once: the mass error and the missing collider are logged
  // separately, in the order checked below.
  PhysicsWorld::AddBody(lonely, BodyType::Dynamic).mass = 0;
  SceneObject& parent = t.world.CreateObject("Bucket");
  PhysicsWorld::AddBody(parent, BodyType::Static);
  t.Box("Wall", {0, 0}).SetParent(&parent, true);  // a collider below the body counts
  SceneObject& slot = t.world.CreateObject("Slot");
  PhysicsWorld::AddBody(slot, BodyType::Static);
  slot.AddComponent<CircleCollider2D>().SetEnabled(false);  // so does one switched off
  t.Frames(3);
  // Exactly two errors after three frames, both about Lonely, so neither Bucket nor Slot was
  // reported and nothing was repeated.
  ASSERT_EQ(t.Count(LogType::Error), 2);
  EXPECT_EQ(t.log[0].message, "physics: Lonely: RigidBody2D has mass 0; a body's mass must be positive");
  EXPECT_EQ(t.log[1].message,
            "physics: Lonely: RigidBody2D has no collider on its object or below it; it takes part in no contact");
}

TEST(Collider2D, ShapesFollowTheirFieldsAndTheObjectsPlacement) {
  struct Probe {
    Vec2 point;
    bool inside;
  };
  struct Row {
    const char* name;
    std::function<Collider2D&(SceneObject&)> add;
    std::vector<Probe> probes;
  };
  // The probes are world points, and the object stands at x = 10. For the L, (11.5, 2) is (1.5, 2)
  // in its own space: inside the bounding box but beyond the upright, which is only 1 wide above y
  // = 1. A convex hull put in place of the outline would fail here.
  const Row rows[] = {
      {"L-shaped polygon: its notch is outside",
       [](SceneObject& o) -> Collider2D& {
         return Added<PolygonCollider2D>(o, [](PolygonCollider2D& c) {
           c.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
         });
       },
       {{{10.5f, 2.5f}, true}, {{11.5f, 0.5f}, true}, {{11.5f, 2}, false}}},
      {"circle with offset, scaled by 2 in y",
       [](SceneObject& o) -> Collider2D& {
         // The scale moves the offset as well, from (0, 1) to (0, 2), so the centre is at (10, 2).
         // The probe at y = 2.9 is 0.9 away and inside, the one at 0.9 is 1.1 away and outside.
         // The probe 0.9 to the side is inside too although x is not scaled: the circle stays
         // round instead of becoming an ellipse.
         o.transform.SetLocalScale({1, 2, 1});
         return Added<CircleCollider2D>(o, [](CircleCollider2D& c) { c.SetOffset({0, 1}); });
       },
       {{{10, 2.9f}, true}, {{10, 0.9f}, false}, {{10.9f, 2}, true}}},
      {"vertical capsule",
       [](SceneObject& o) -> Collider2D& {
         // Width 1 and height 3 give round ends of radius 0.5 centred at y = 1 and y = -1. The
         // point (10.45, 1.45) is 0.45 off in both directions from the upper centre, about 0.64
         // away, so it is outside, though a box of this size would contain it.
         return Added<CapsuleCollider2D>(o, [](CapsuleCollider2D& c) { c.SetSize({1, 3}); });
       },
       {{{10, 1.45f}, true}, {{10.45f, 1.45f}, false}, {{10.45f, 0.5f}, true}}},
      {"box turned a quarter",
       [](SceneObject& o) -> Collider2D& {
         // After the quarter turn the long side of 4 runs along y and reaches y = 2, while the box
         // extends only 0.5 to each side in x. The two probes would swap their answers if the turn
         // were lost.
         o.transform.SetEulerAngles({0, 0, 90});
         return Added<BoxCollider2D>(o, [](BoxCollider2D& c) { c.SetSize({4, 1}); });
       },
       {{{10, 1.9f}, true}, {{11.9f, 0}, false}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PhysicsWorld t;
    SceneObject& object = t.world.CreateObject("Shape");
    object.transform.SetPosition({10, 0, 0});
    Collider2D& collider = row.add(object);
    t.Frames(1);
    for (const Probe& probe : row.probes) {
      EXPECT_EQ(collider.OverlapPoint(probe.point), probe.inside) << probe.point.x << ", " << probe.point.y;
    }
    EXPECT_EQ(t.Count(LogType::Error), 0);
  }
}

// A collider with an offset on a turned object sits where the transform puts the offset's point:
// a half turn about x or y mirrors the plane (one coordinate flips), one about z flips both.
TEST(Collider2D, AnOffsetShapeFollowsTurnsAboutEveryAxis) {
  struct Row {
    Vec3 euler;
    Vec2 centre;  // the offset (2, 1) placed by the turn
  };
  // In the combined rows the turn about z comes first: (2, 1) becomes (-1, 2) after a quarter
  // turn, then the half turn about y flips x to give (1, 2), while the one about x flips y to give
  // (-1, -2).
  const Row rows[] = {
      {{0, 0, 90}, {-1, 2}},   {{0, 0, 180}, {-2, -1}}, {{180, 0, 0}, {2, -1}},
      {{0, 180, 0}, {-2, 1}},  {{0, 180, 90}, {1, 2}},  {{180, 0, 90}, {-1, -2}},
  };
  // The same points are expected whether the collider has no body, has one on its own object, or
  // belongs to a body on a turned parent.
  enum class Holder { NoBody, OwnKinematicBody, TurnedParentsBody };
  for (const Holder holder : {Holder::NoBody, Holder::OwnKinematicBody, Holder::TurnedParentsBody}) {
    for (const bool afterSettling : {false, true}) {
      for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "turn " << row.euler.x << "/" << row.euler.y << "/" << row.euler.z
                                          << " holder " << static_cast<int>(holder) << (afterSettling ? " after settling" : ""));
        PhysicsWorld t;
        SceneObject& turned = t.world.CreateObject("Turned");
        turned.transform.SetPosition({10, 0, 0});
        SceneObject* shape = &turned;
        if (holder == Holder::TurnedParentsBody) {
          PhysicsWorld::AddBody(turned, BodyType::Kinematic);
          shape = &t.world.CreateObject("Shape");
          // With false the child keeps its local placement, so it moves along to x = 10 and takes
          // on the parent's turn. The expected centres are therefore the same as for the other
          // holders.
          shape->SetParent(&turned, false);
        } else if (holder == Holder::OwnKinematicBody) {
          PhysicsWorld::AddBody(turned, BodyType::Kinematic);
        }
        if (!afterSettling) turned.transform.SetEulerAngles(row.euler);
        auto& box = static_cast<BoxCollider2D&>(Added<BoxCollider2D>(*shape, [](BoxCollider2D& c) {
          c.SetSize({0.5f, 0.5f});
          c.SetOffset({2, 1});
        }));
        // Before settling, the turn is already in place when the shape is first built. After
        // settling, the shape is built unturned over three frames and the turn must then reach it
        // within a single frame.
        t.Frames(afterSettling ? 3 : 1);
        if (afterSettling) {
          turned.transform.SetEulerAngles(row.euler);
          t.Frames(1);
        }
        const Vec2 at{10 + row.centre.x, row.centre.y};
        EXPECT_TRUE(box.OverlapPoint(at)) << "at " << at.x << ", " << at.y;
        // These are the centres that a wrong sign in x or in y would give. The coordinates are 1
        // or 2 in size, so a mirrored point is at least 2 away from the true centre, far outside a
        // box that extends 0.25 to each side.
        for (const Vec2 wrong : {Vec2{10 - row.centre.x, row.centre.y}, Vec2{10 + row.centre.x, -row.centre.y}}) {
          EXPECT_FALSE(box.OverlapPoint(wrong)) << "at " << wrong.x << ", " << wrong.y;
        }
      }
    }
  }
}

TEST(Collider2D, OverlapsSeesAMoveBeforeTheContactsDo) {
  PhysicsWorld t;
  SceneObject& mover = t.Box("Mover", {-3, 0});
  SceneObject& slot = t.Box("Slot", {0, 0}, {2, 2});
  const auto& box = *mover.GetComponent<BoxCollider2D>();
  const auto& target = *slot.GetComponent<BoxCollider2D>();
  t.Frames(1);
  EXPECT_FALSE(box.Overlaps(target));
  // The mover's left edge is now at 0.7 and the slot's right edge at 1, so they overlap by 0.3.
  mover.transform.SetPosition({1.2f, 0, 0});
  // Sync passes the moved transform on to the shapes without running a step. That is why Overlaps
  // sees the move while IsTouching, which waits for a step, does not.
  t.physics.Sync();
  EXPECT_TRUE(box.Overlaps(target));
  EXPECT_TRUE(target.Overlaps(box));
  EXPECT_FALSE(box.IsTouching(target)) << "the contact begins at the next step";
  mover.transform.SetPosition({1.6f, 0, 0});
  t.physics.Sync();
  EXPECT_FALSE(box.Overlaps(target)) << "edges 0.1 apart";
  // Switched off before it moves to the slot's centre, where it would certainly overlap if it
  // still had a shape.
  mover.GetComponent<BoxCollider2D>()->SetEnabled(false);
  mover.transform.SetPosition({0, 0, 0});
  t.physics.Sync();
  EXPECT_FALSE(box.Overlaps(target)) << "a collider switched off has no shape";
}

// Placements are read again only where a transform changed, shapes only where a field was set:
// each of these changes, made once the scene has settled, must reach the shape at the next frame.
TEST(Collider2D, ChangesAfterTheSceneSettledReachTheShape) {
  struct Row {
    const char* name;
    std::function<void(PhysicsWorld&, SceneObject& holder, SceneObject& box)> change;
  };
  // Every change is aimed at the point (5, 0). It either brings the box there or stretches it to
  // 11 wide, which reaches 5.5 from the centre.
  const Row rows[] = {
      {"holder moved", [](PhysicsWorld&, SceneObject& holder, SceneObject&) { holder.transform.SetPosition({5, 0, 0}); }},
      {"box moved under its holder's body",
       [](PhysicsWorld&, SceneObject&, SceneObject& box) { box.transform.SetLocalPosition({5, 0, 0}); }},
      {"holder scaled", [](PhysicsWorld&, SceneObject& holder, SceneObject&) { holder.transform.SetLocalScale({11, 1, 1}); }},
      {"size written", [](PhysicsWorld&, SceneObject&, SceneObject& box) { box.GetComponent<BoxCollider2D>()->SetSize({11, 1}); }},
      {"box moved, its local place kept, under a holder elsewhere",
       [](PhysicsWorld& t, SceneObject&, SceneObject& box) {
         // The box keeps its local place of (0, 0), so only the new parent's position at x = 5
         // moves it. Its own local fields do not change, and the change of parent alone must be
         // noticed.
         SceneObject& elsewhere = t.world.CreateObject("Elsewhere");
         elsewhere.transform.SetPosition({5, 0, 0});
         box.SetParent(&elsewhere, false);
       }},
  };
  for (const bool withBody : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (withBody ? ", the holder with a kinematic body" : ""));
      PhysicsWorld t;
      SceneObject& holder = t.world.CreateObject("Holder");
      if (withBody) PhysicsWorld::AddBody(holder, BodyType::Kinematic);
      SceneObject& box = t.Box("Box", {0, 0});
      box.SetParent(&holder, false);
      t.Frames(3);
      // The point has to be outside first, otherwise the check after the change would prove
      // nothing.
      ASSERT_FALSE(box.GetComponent<BoxCollider2D>()->OverlapPoint({5, 0}));
      row.change(t, holder, box);
      t.Frames(1);
      EXPECT_TRUE(box.GetComponent<BoxCollider2D>()->OverlapPoint({5, 0}));
    }
  }
}

// A shape's fields are compared with what its fixtures were built from only where a setter wrote
// one: a write through each, with or without a change of outline length, must reach the shape at
// the next frame, and a settled scene compares none.
TEST(Collider2D, ShapeFieldsSetAfterTheSceneSettledReachTheShape) {
  const auto polygon = [](std::vector<Vec2> points) {
    return [points](SceneObject& o) -> Collider2D& {
      return Added<PolygonCollider2D>(o, [&](PolygonCollider2D& c) { c.SetPoints(points); });
    };
  };
  // Turns an edit of the point list into a change of the collider. The edit works on a copy, and
  // the whole list goes back through SetPoints, because the shape is compared again only after a
  // setter has written.
  const auto editPoints = [](auto edit) {
    return [edit](Collider2D& c) {
      auto& shape = static_cast<PolygonCollider2D&>(c);
      std::vector<Vec2> points = shape.Points();
      edit(points);
      shape.SetPoints(std::move(points));
    };
  };
  const std::vector<Vec2> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // Ten points on a circle of radius 0.5, starting at (0.5, 0), stand for an outline longer than
  // the square's four.
  std::vector<Vec2> decagon;
  for (int i = 0; i < 10; ++i) {
    const double angle = i * 3.14159265358979 / 5;
    decagon.push_back({static_cast<float>(0.5 * std::cos(angle)), static_cast<float>(0.5 * std::sin(angle))});
  }
  struct Row {
    const char* name;
    std::function<Collider2D&(SceneObject&)> add;
    std::function<void(Collider2D&)> change;
  };
  // The polygon edits reach (5, 0) in different ways: the square's right side moves from 0.5 to
  // 5.5, a new tip at (6, 0) goes in between its two right corners, or the decagon's first point
  // is pulled out to (6, 0). Only the second changes the number of points.
  const Row rows[] = {
      {"a square's corners moved", polygon(square),
       editPoints([](std::vector<Vec2>& p) { p[1].x = p[2].x = 5.5f; })},
      {"a point put in", polygon(square), editPoints([](std::vector<Vec2>& p) { p.insert(p.begin() + 2, {6, 0}); })},
      {"a long outline's point moved", polygon(decagon), editPoints([](std::vector<Vec2>& p) { p[0] = {6, 0}; })},
      {"an offset", polygon(square), [](Collider2D& c) { c.SetOffset({5, 0}); }},
      {"a radius", [](SceneObject& o) -> Collider2D& { return o.AddComponent<CircleCollider2D>(); },
       [](Collider2D& c) { static_cast<CircleCollider2D&>(c).SetRadius(5.5f); }},
      {"a box's size", [](SceneObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(); },
       [](Collider2D& c) { static_cast<BoxCollider2D&>(c).SetSize({11, 1}); }},
      {"a capsule's size", [](SceneObject& o) -> Collider2D& { return o.AddComponent<CapsuleCollider2D>(); },
       [](Collider2D& c) { static_cast<CapsuleCollider2D&>(c).SetSize({11, 1}); }},
      {"a capsule's direction",
       [](SceneObject& o) -> Collider2D& {
         // Upright, this capsule reaches only 0.5 to each side. Changing the direction alone, with
         // the size left as it is, must bring (5, 0) inside.
         return Added<CapsuleCollider2D>(o, [](CapsuleCollider2D& c) { c.SetSize({1, 11}); });
       },
       [](Collider2D& c) { static_cast<CapsuleCollider2D&>(c).SetDirection(CapsuleDirection::Horizontal); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PhysicsWorld t;
    // Bystanders far to the left, 2 apart so that they do not touch. If the physics compared every
    // shape instead of only the written one, they would push the counter above settled + 1.
    for (int i = 0; i < 3; ++i) t.Box("Other" + std::to_string(i), {-20.0f - 2 * i, 0});
    Collider2D& collider = row.add(t.world.CreateObject("Shape"));
    t.Frames(3);
    ASSERT_FALSE(collider.OverlapPoint({5, 0}));
    const std::uint64_t settled = t.physics.ShapeChecks();
    // Frames without a change must leave the counter where it was. This is the part that shows a
    // settled scene costs no comparisons.
    t.Frames(2);
    EXPECT_EQ(t.physics.ShapeChecks(), settled);
    row.change(collider);
    collider.SetOffset(collider.Offset());  // written twice, looked at once
    t.Frames(1);
    EXPECT_TRUE(collider.OverlapPoint({5, 0}));
    EXPECT_EQ(t.physics.ShapeChecks(), settled + 1);
    EXPECT_EQ(t.Count(LogType::Error), 0);
  }
}

// A trigger set on a settled floor stops holding up the ball resting on it.
TEST(Collider2D, ATriggerSetOnASettledFloorLetsTheBallFall) {
  // The default options have gravity, which this test needs to make the ball fall.
  PhysicsOptions falling;
  falling.fixedStep = 1.0 / 60.0;
  PhysicsWorld t(falling);
  SceneObject& floor = t.Box("Floor", {0, 0}, {10, 1});
  SceneObject& ball = t.world.CreateObject("Ball");
  // The floor's top is at 0.5 and the ball's radius is 0.5, so it starts exactly at its resting
  // height of 1.
  ball.transform.SetPosition({0, 1, 0});
  ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
  ball.AddComponent<RigidBody2D>();
  t.Frames(60);
  ASSERT_NEAR(ball.transform.Position().y, 1, 0.05);
  floor.GetComponent<BoxCollider2D>()->SetTrigger(true);
  t.Frames(30);
  // Half a second later the ball's centre is below the middle of the floor, which a solid floor
  // would have prevented.
  EXPECT_LT(ball.transform.Position().y, 0);
}

// A component that offers an outline through OutlineSource, here a rectangle 2 wide and 1 high
// around the origin, for a polygon on the same object to pick up.
class TracedPicture : public Component, public OutlineSource {
 public:
  std::vector<Vec2> PhysicsOutline() const override { return {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}; }
};

TEST(Collider2D, PolygonAddedWithoutPointsTakesThePicturesOutline) {
  PhysicsWorld t;
  SceneObject& object = t.world.CreateObject("Sprite");
  object.AddComponent<TracedPicture>();
  // No points are set on purpose. With a source beside it the collider takes over that outline,
  // four points in all; with none, the same empty list is the content error tested above.
  auto& polygon = object.AddComponent<PolygonCollider2D>();
  t.Frames(1);
  EXPECT_EQ(polygon.Points().size(), 4u);
  EXPECT_TRUE(polygon.OverlapPoint({0.9f, 0.4f}));
  // The outline's top edge is at 0.5, so 0.6 is just above it while 0.4 was inside.
  EXPECT_FALSE(polygon.OverlapPoint({0.9f, 0.6f}));
  EXPECT_EQ(t.Count(LogType::Error), 0);
}

}  // namespace
}  // namespace engine
