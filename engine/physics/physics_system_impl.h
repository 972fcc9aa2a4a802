#pragma once

// The physics system's private state, shared by the files that each do one of its jobs: bodies
// (physics_bodies.cpp), colliders and their fixtures (physics_colliders.cpp), the frame step
// (physics_step.cpp) and the public face (physics_system.cpp). Only engine/physics includes it.

#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/plane_pose.h"
#include "engine/physics/polygon_geometry.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/shape_key.h"
#include "engine/physics/shape_piece.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace engine {

class Collider2D;
class SceneObject;

namespace physics_detail {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Box2D welds polygon points closer than half its linear slop and asserts on hulls without area;
// pieces are checked against a wider margin before they reach it.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinTwiceArea = 1e-5f;
constexpr float kFriction = 0.4f;
static_assert(kMaxPieceVertices == b2_maxPolygonVertices);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}

inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Records the solver's contact changes during a step; hooks run only after the step returns.
/// Outside a step it stays quiet: every structural change made there (fixtures rebuilt, bodies
/// removed, types switched) is accounted for by the caller.
class ContactBuffer final : public b2ContactListener {
 public:
  struct Change {
    std::uintptr_t a;
    std::uintptr_t b;
    int delta;
  };
  std::vector<Change> changes;
  bool recording = false;

  void BeginContact(b2Contact* contact) override { Record(contact, +1); }
  void EndContact(b2Contact* contact) override { Record(contact, -1); }

 private:
  void Record(b2Contact* contact, int delta) {
    if (!recording) return;
    changes.push_back(
        {contact->GetFixtureA()->GetUserData().pointer, contact->GetFixtureB()->GetUserData().pointer, delta});
  }
};

class FixtureQuery final : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

/// Wakes every sleeping dynamic body with a fixture in the queried box.
class WakeQuery final : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* touched = fixture->GetBody();
    if (touched->GetType() == b2_dynamicBody && !touched->IsAwake()) touched->SetAwake(true);
    return true;
  }
};

}  // namespace physics_detail

struct BodyRecord {
  RigidBody2D* component = nullptr;  // null while the record is free
  b2Body* body = nullptr;
  std::vector<int> colliders;  // collider records attached to it
  // Field values as applied to the solver.
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0;
  bool freezeRotation = false;
  PlanePose written;  // the object's placement as last synced with the solver
  b2Vec2 solverPosition{0, 0};
  float solverAngle = 0;
  b2Vec2 velocityBeforeMove{0, 0};
  bool moving = false;
  bool checked = false;
  std::string fieldError;
};

struct ColliderRecord {
  Collider2D* component = nullptr;  // null while the record is free
  HandleId handle;
  int body = -1;             // the body record it is part of; -1 when static on its own
  bool onOwnObject = false;  // the body is on the collider's own object
  b2Body* staticBody = nullptr;
  std::vector<b2Fixture*> fixtures;
  std::vector<float> key;  // what the fixtures were built from: the shape's part, then the placement's
  std::size_t shapeKeySize = 0;
  std::string error;       // the content error last reported
  PlanePose written;       // the static body's placement as last synced
  bool shapeWritten = false;  // waits in the list of written shapes
  bool dynamic = false;
  bool retest = false;  // needs the overlap test after the next step
};

struct PhysicsSystem::Impl {
  Impl(PhysicsSystem& owner, World& inWorld, PhysicsOptions inOptions)
      : self(owner), world(inWorld), options(inOptions), solver(physics_detail::ToB2(inOptions.gravity)) {
    solver.SetContactListener(&listener);
    solver.SetAllowSleeping(inOptions.allowSleeping);
  }
  ~Impl();

  PhysicsSystem& self;
  World& world;
  PhysicsOptions options;
  b2World solver;
  physics_detail::ContactBuffer listener;
  ContactTracker contacts;
  std::vector<BodyRecord> bodies;
  std::vector<int> freeBodies;
  std::vector<ColliderRecord> colliders;
  std::vector<int> freeColliders;
  int dynamicBodies = 0;  // records of dynamic bodies; none can be asleep when there are none
  int uncheckedBodies = 0;  // bodies not yet checked for a collider
  // The world's stamps at the start of the last sync: placements that changed after them, and
  // every placement after a change of structure, are looked at again.
  bool synced = false;
  std::uint64_t syncedScene = 0;
  std::uint64_t syncedPlacement = 0;
  bool retestPending = false;  // some collider needs the overlap test
  std::vector<int> writtenShapes;  // colliders whose shape fields were set since the last sync
  std::vector<int> writtenNow;     // scratch: the list being looked at
  std::uint64_t shapeChecks = 0;
  double accumulator = 0;
  std::uint64_t steps = 0;
  std::vector<float> key;  // scratch
  std::vector<ShapePiece> pieces;
  physics_detail::FixtureQuery query;

  int AddBody(RigidBody2D& component);
  void RemoveBody(int index);
  int AddCollider(Collider2D& component);
  void RemoveCollider(int index, bool endContacts);

  int FindBodyFor(const Collider2D& collider) const;
  void Attach(int index);
  void Detach(int index);
  void DestroyFixtures(ColliderRecord& record);
  void BuildFixtures(int index);
  /// The key of what the fixtures are built from; the shape's part alone (`shapeKeySize`
  /// values) unless `withPlacement`.
  void ComputeKey(const ColliderRecord& record, std::vector<float>& out, bool withPlacement = true) const;
  void AddShapeKey(const ColliderRecord& record, ShapeKey& shape) const;
  /// Whether the shape's part of the key is as the fixtures were built from.
  bool ShapeKeyMatches(ColliderRecord& record);
  void ApplyMass(BodyRecord& record);
  void ApplyFields(int index);
  void Teleport(b2Body& body, PlanePose pose);
  /// Wakes sleeping dynamic bodies that the fixtures (of a static or kinematic body just placed
  /// or built) overlap.
  void WakeAround(const b2Fixture* first, const b2Fixture* last = nullptr);

  void MarkRetest(ColliderRecord& record) {
    record.retest = true;
    retestPending = true;
  }
  void Sync();
  void Step();
  void WriteBack();
  void FeedSolverContacts();
  void RunOverlapTests();
  void OverlapsOf(int index, std::vector<int>& partners);
  ColliderRecord* RecordOf(b2Fixture& fixture);
  void ContentError(const SceneObject& object, const std::string& what, std::string& lastReported,
                    const std::string& message);
};

}  // namespace engine
