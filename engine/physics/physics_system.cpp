#include "engine/physics/physics_system.h"

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/plane_pose.h"
#include "engine/physics/polygon_geometry.h"
#include "engine/physics/rigid_body_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Box2D welds polygon points closer than half its linear slop and asserts on hulls without area;
// pieces are checked against a wider margin before they reach it.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinTwiceArea = 1e-5f;
constexpr float kFriction = 0.4f;
static_assert(kMaxPieceVertices == b2_maxPolygonVertices);

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType type) {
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

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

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

}  // namespace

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
  std::vector<float> key;  // what the fixtures were built from
  std::string error;       // the content error last reported
  PlanePose written;       // the static body's placement as last synced
  bool dynamic = false;
  bool retest = false;  // needs the overlap test after the next step
};

struct PhysicsSystem::Impl {
  Impl(PhysicsSystem& owner, World& inWorld, PhysicsOptions inOptions)
      : self(owner), world(inWorld), options(inOptions), solver(ToB2(inOptions.gravity)) {
    solver.SetContactListener(&listener);
    solver.SetAllowSleeping(inOptions.allowSleeping);
  }
  ~Impl();

  PhysicsSystem& self;
  World& world;
  PhysicsOptions options;
  b2World solver;
  ContactBuffer listener;
  ContactTracker contacts;
  std::vector<BodyRecord> bodies;
  std::vector<int> freeBodies;
  std::vector<ColliderRecord> colliders;
  std::vector<int> freeColliders;
  double accumulator = 0;
  std::uint64_t steps = 0;
  std::vector<float> key;  // scratch
  std::vector<ShapePiece> pieces;
  FixtureQuery query;

  int AddBody(RigidBody2D& component);
  void RemoveBody(int index);
  int AddCollider(Collider2D& component);
  void RemoveCollider(int index, bool endContacts);

  int FindBodyFor(const Collider2D& collider) const;
  void Attach(int index);
  void Detach(int index);
  void DestroyFixtures(ColliderRecord& record);
  void BuildFixtures(int index);
  void ComputeKey(const ColliderRecord& record, std::vector<float>& out) const;
  void ApplyMass(BodyRecord& record);
  void ApplyFields(int index);
  void Teleport(b2Body& body, PlanePose pose);
  void WakeAround(b2Body& body);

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

PhysicsSystem::Impl::~Impl() {
  for (BodyRecord& record : bodies) {
    if (record.component) record.component->m_link.Reset();
  }
  for (ColliderRecord& record : colliders) {
    if (record.component) record.component->m_link.Reset();
  }
}

void PhysicsSystem::Impl::ContentError(const SceneObject& object, const std::string& what, std::string& lastReported,
                                       const std::string& message) {
  if (message == lastReported) return;
  lastReported = message;
  if (!message.empty()) world.Log().Error("physics: " + object.Path() + ": " + what + " " + message);
}

// ---- bodies ----

int PhysicsSystem::Impl::AddBody(RigidBody2D& component) {
  int index;
  if (!freeBodies.empty()) {
    index = freeBodies.back();
    freeBodies.pop_back();
  } else {
    index = static_cast<int>(bodies.size());
    bodies.emplace_back();
  }
  BodyRecord& record = bodies[static_cast<std::size_t>(index)];
  record = BodyRecord{};
  record.component = &component;
  const PlanePose pose = PlanePose::Of(component.Object());
  b2BodyDef def;
  def.type = ToB2(component.bodyType);
  def.position = ToB2(pose.position);
  def.angle = pose.angle * kDegToRad;
  record.body = solver.CreateBody(&def);
  record.type = component.bodyType;
  record.written = pose;
  record.solverPosition = record.body->GetPosition();
  record.solverAngle = record.body->GetAngle();
  record.gravityScale = record.body->GetGravityScale();
  record.linearDrag = record.body->GetLinearDamping();
  record.angularDrag = record.body->GetAngularDamping();
  record.mass = 0;  // applied by ApplyFields
  component.m_link.Set(self, index);
  component.m_motion.velocityChanged = true;  // a re-enabled body goes on with its velocity
  ApplyFields(index);
  return index;
}

void PhysicsSystem::Impl::RemoveBody(int index) {
  BodyRecord& record = bodies[static_cast<std::size_t>(index)];
  record.component->m_link.Reset();
  record.component = nullptr;
  // Its colliders find their new place now, so that they never lack fixtures while live; those
  // going away with the body's object are only detached, their own removal follows.
  const std::vector<int> attached = std::move(record.colliders);
  for (int collider : attached) {
    ColliderRecord& c = colliders[static_cast<std::size_t>(collider)];
    DestroyFixtures(c);
    c.body = -1;
    c.onOwnObject = false;
    c.dynamic = false;
    const SceneObject& object = c.component->Object();
    if (object.ActiveInHierarchy() && !ContactTracker::IsBeingDestroyed(object)) Attach(collider);
  }
  BodyRecord& same = bodies[static_cast<std::size_t>(index)];
  solver.DestroyBody(same.body);
  same.body = nullptr;
  freeBodies.push_back(index);
}

void PhysicsSystem::Impl::ApplyMass(BodyRecord& record) {
  if (record.type != BodyType::Dynamic) return;
  // Fixtures have density 1; the body's mass is the field's whatever the shape, with the
  // rotational inertia scaled to match.
  record.body->ResetMassData();
  b2MassData data;
  record.body->GetMassData(&data);
  if (data.mass > 0) {
    data.I *= record.mass / data.mass;
  } else {
    data.I = 0;
    data.center.SetZero();
  }
  data.mass = record.mass;
  record.body->SetMassData(&data);
}

void PhysicsSystem::Impl::ApplyFields(int index) {
  BodyRecord& record = bodies[static_cast<std::size_t>(index)];
  RigidBody2D& c = *record.component;
  if (c.bodyType == record.type && c.mass == record.mass && c.gravityScale == record.gravityScale &&
      c.freezeRotation == record.freezeRotation && c.linearDrag == record.linearDrag &&
      c.angularDrag == record.angularDrag && record.fieldError.empty()) {
    return;
  }
  b2Body& body = *record.body;
  std::string problem;
  float mass = c.mass;
  if (!std::isfinite(mass) || mass <= 0) {
    problem = "has mass " + FormatGeneral(mass) + "; a body's mass must be positive";
    mass = record.mass > 0 ? record.mass : 1;
  }
  float gravityScale = c.gravityScale;
  if (!std::isfinite(gravityScale)) {
    problem = "has a gravity scale that is not a finite number";
    gravityScale = record.gravityScale;
  }
  float linearDrag = c.linearDrag, angularDrag = c.angularDrag;
  if (!std::isfinite(linearDrag) || linearDrag < 0 || !std::isfinite(angularDrag) || angularDrag < 0) {
    problem = "has a negative or non-finite drag";
    linearDrag = record.linearDrag;
    angularDrag = record.angularDrag;
  }
  ContentError(c.Object(), "RigidBody2D", record.fieldError, problem);

  bool massChanged = mass != record.mass;
  record.mass = mass;
  if (c.bodyType != record.type) {
    record.type = c.bodyType;
    body.SetType(ToB2(record.type));
    if (record.type == BodyType::Static) {  // the solver stops it
      c.m_motion.velocity = {};
      c.m_motion.angularVelocity = 0;
    }
    // New fixtures make the solver look for contacts at the start of the next step; after a bare
    // type switch it would only do so at its end, and a touching pair would see an end and a
    // begin one step apart.
    for (int collider : record.colliders) {
      ColliderRecord& r = colliders[static_cast<std::size_t>(collider)];
      r.dynamic = record.type == BodyType::Dynamic;
      DestroyFixtures(r);
      BuildFixtures(collider);
    }
    massChanged = true;
  }
  if (gravityScale != record.gravityScale) {
    record.gravityScale = gravityScale;
    body.SetGravityScale(gravityScale);
  }
  if (c.freezeRotation != record.freezeRotation) {
    record.freezeRotation = c.freezeRotation;
    body.SetFixedRotation(c.freezeRotation);
    massChanged = true;
  }
  if (linearDrag != record.linearDrag) {
    record.linearDrag = linearDrag;
    body.SetLinearDamping(linearDrag);
  }
  if (angularDrag != record.angularDrag) {
    record.angularDrag = angularDrag;
    body.SetAngularDamping(angularDrag);
  }
  if (massChanged) ApplyMass(bodies[static_cast<std::size_t>(index)]);
}

void PhysicsSystem::Impl::Teleport(b2Body& body, PlanePose pose) {
  body.SetTransform(ToB2(pose.position), pose.angle * kDegToRad);
  if (body.GetType() == b2_dynamicBody) {
    body.SetAwake(true);
  } else {
    WakeAround(body);
  }
}

void PhysicsSystem::Impl::WakeAround(b2Body& body) {
  // A sleeping body is not tested against a static or kinematic one that is put onto it.
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    query.found.clear();
    solver.QueryAABB(&query, fixture->GetAABB(0));
    for (b2Fixture* other : query.found) {
      b2Body* touched = other->GetBody();
      if (touched->GetType() == b2_dynamicBody && !touched->IsAwake()) touched->SetAwake(true);
    }
  }
}

// ---- colliders ----

int PhysicsSystem::Impl::AddCollider(Collider2D& component) {
  int index;
  if (!freeColliders.empty()) {
    index = freeColliders.back();
    freeColliders.pop_back();
  } else {
    index = static_cast<int>(colliders.size());
    colliders.emplace_back();
  }
  ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  record = ColliderRecord{};
  record.component = &component;
  record.handle = component.Handle();
  component.m_link.Set(self, index);
  Attach(index);
  return index;
}

void PhysicsSystem::Impl::RemoveCollider(int index, bool endContacts) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  const HandleId handle = record.handle;
  Detach(index);
  if (record.staticBody) solver.DestroyBody(record.staticBody);
  record.staticBody = nullptr;
  record.component->m_link.Reset();
  record.component = nullptr;
  freeColliders.push_back(index);
  // Hooks last: they may add or remove colliders.
  if (endContacts) {
    contacts.EndAllOf(handle);
  } else {
    contacts.ForgetAllOf(handle);
  }
}

int PhysicsSystem::Impl::FindBodyFor(const Collider2D& collider) const {
  for (const SceneObject* object = &collider.Object(); object; object = object->Parent().Get()) {
    for (int i = 0; i < object->ComponentCount(); ++i) {
      const auto* body = dynamic_cast<const RigidBody2D*>(&object->ComponentAt(i));
      if (body && body->m_link.system == &self && body->m_link.record >= 0) return body->m_link.record;
    }
  }
  return -1;
}

void PhysicsSystem::Impl::Detach(int index) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  DestroyFixtures(record);
  if (record.body >= 0) {
    BodyRecord& body = bodies[static_cast<std::size_t>(record.body)];
    body.colliders.erase(std::remove(body.colliders.begin(), body.colliders.end(), index), body.colliders.end());
    ApplyMass(body);
  }
  record.body = -1;
  record.onOwnObject = false;
  record.dynamic = false;
}

void PhysicsSystem::Impl::Attach(int index) {
  Detach(index);
  ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  const int body = FindBodyFor(*record.component);
  record.body = body;
  if (body >= 0) {
    BodyRecord& target = bodies[static_cast<std::size_t>(body)];
    target.colliders.push_back(index);
    record.onOwnObject = &target.component->Object() == &record.component->Object();
    record.dynamic = target.type == BodyType::Dynamic;
    if (record.staticBody) solver.DestroyBody(record.staticBody);
    record.staticBody = nullptr;
  }
  BuildFixtures(index);
}

void PhysicsSystem::Impl::DestroyFixtures(ColliderRecord& record) {
  if (record.fixtures.empty()) return;
  for (b2Fixture* fixture : record.fixtures) fixture->GetBody()->DestroyFixture(fixture);
  record.fixtures.clear();
  contacts.ClearSolverTouches(record.handle);
}

void PhysicsSystem::Impl::ComputeKey(const ColliderRecord& record, std::vector<float>& out) const {
  const Collider2D& c = *record.component;
  out.clear();
  c.AppendShapeKey(out);
  const Vec3 scale = c.Object().transform.LossyScale();
  for (float value :
       {c.isTrigger ? 1.0f : 0.0f, c.offset.x, c.offset.y, scale.x, scale.y, static_cast<float>(record.body)}) {
    out.push_back(value);
  }
  if (record.body < 0 || record.onOwnObject) return;
  // Part of an ancestor's body: the placement relative to it, from the local values in between,
  // which stay exactly the same while nothing in between moves.
  const SceneObject* bodyObject = &bodies[static_cast<std::size_t>(record.body)].component->Object();
  for (const SceneObject* o = &c.Object(); o && o != bodyObject; o = o->Parent().Get()) {
    const Vec3 p = o->transform.LocalPosition(), e = o->transform.LocalEulerAngles(), s = o->transform.LocalScale();
    out.insert(out.end(), {p.x, p.y, e.x, e.y, e.z, s.x, s.y});
  }
}

void PhysicsSystem::Impl::BuildFixtures(int index) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  Collider2D& c = *record.component;
  const SceneObject& object = c.Object();
  ComputeKey(record, record.key);
  std::string problem = c.ShapeError();
  if (problem.empty() && !IsFinite(c.offset)) problem = "has an offset that is not a finite number";
  ContentError(object, c.TypeName(), record.error, problem);
  if (!problem.empty()) return;

  b2Body* target;
  b2Transform placement;
  placement.SetIdentity();
  if (record.body >= 0) {
    BodyRecord& body = bodies[static_cast<std::size_t>(record.body)];
    target = body.body;
    if (!record.onOwnObject) {
      const PlanePose bodyPose = PlanePose::Of(body.component->Object());
      const PlanePose own = PlanePose::Of(object);
      const b2Rot bodyRotation(bodyPose.angle * kDegToRad);
      placement.Set(b2MulT(bodyRotation, ToB2(own.position - bodyPose.position)),
                    (own.angle - bodyPose.angle) * kDegToRad);
    }
  } else {
    record.written = PlanePose::Of(object);
    if (!record.staticBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(record.written.position);
      def.angle = record.written.angle * kDegToRad;
      record.staticBody = solver.CreateBody(&def);
    } else {
      record.staticBody->SetTransform(ToB2(record.written.position), record.written.angle * kDegToRad);
    }
    target = record.staticBody;
  }

  const Vec3 scale = object.transform.LossyScale();
  pieces.clear();
  c.BuildShape({scale.x, scale.y}, pieces);
  b2FixtureDef def;
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = c.isTrigger;
  def.userData.pointer = static_cast<std::uintptr_t>(index) + 1;
  for (const ShapePiece& piece : pieces) {
    b2PolygonShape polygon;
    b2CircleShape circle;
    if (piece.points.empty()) {
      if (!std::isfinite(piece.radius) || piece.radius <= 0 || !IsFinite(piece.center)) continue;
      circle.m_radius = piece.radius;
      circle.m_p = b2Mul(placement, ToB2(piece.center));
      def.shape = &circle;
    } else {
      std::vector<Vec2> placed;
      placed.reserve(piece.points.size());
      for (Vec2 p : piece.points) placed.push_back(FromB2(b2Mul(placement, ToB2(p))));
      const std::vector<Vec2> hull = polygon::ConvexHull(placed, kWeld);
      if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
          polygon::TwiceSignedArea(hull) < kMinTwiceArea) {
        continue;  // no area at this scale; the collider is thinner than the solver can hold
      }
      b2Vec2 vertices[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < hull.size(); ++i) vertices[i] = ToB2(hull[i]);
      polygon.Set(vertices, static_cast<int32>(hull.size()));
      def.shape = &polygon;
    }
    record.fixtures.push_back(target->CreateFixture(&def));
  }
  if (record.body >= 0) ApplyMass(bodies[static_cast<std::size_t>(record.body)]);
  // New fixtures of a sleeping body would get no contacts until something woke it.
  if (target->GetType() == b2_staticBody) {
    WakeAround(*target);
  } else {
    target->SetAwake(true);
  }
  record.retest = true;
}

// ---- frame ----

void PhysicsSystem::Impl::Sync() {
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (!bodies[i].component) continue;
    ApplyFields(static_cast<int>(i));
    BodyRecord& record = bodies[i];
    const PlanePose now = PlanePose::Of(record.component->Object());
    if (now == record.written) continue;
    record.written = now;
    Teleport(*record.body, now);
    record.solverPosition = record.body->GetPosition();
    record.solverAngle = record.body->GetAngle();
    if (record.type != BodyType::Dynamic) {
      for (int collider : record.colliders) colliders[static_cast<std::size_t>(collider)].retest = true;
    }
  }
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& record = colliders[i];
    if (!record.component) continue;
    const int index = static_cast<int>(i);
    if (!record.onOwnObject && FindBodyFor(*record.component) != record.body) {
      Attach(index);
      continue;
    }
    ComputeKey(record, key);
    if (key != record.key) {
      DestroyFixtures(record);
      BuildFixtures(index);
      continue;
    }
    if (!record.staticBody) continue;
    const PlanePose now = PlanePose::Of(record.component->Object());
    if (now == record.written) continue;
    record.written = now;
    Teleport(*record.staticBody, now);
    record.retest = true;
  }
  for (BodyRecord& record : bodies) {
    if (!record.component || record.checked) continue;
    record.checked = true;
    if (record.colliders.empty()) {
      world.Log().Error("physics: " + record.component->Object().Path() +
                        ": RigidBody2D has no collider on its object or below it; it takes part in no contact");
    }
  }
}

void PhysicsSystem::Impl::Step() {
  const float dt = static_cast<float>(options.fixedStep);
  for (BodyRecord& record : bodies) {
    if (!record.component || record.type == BodyType::Static) continue;
    RigidBody2D::Motion& motion = record.component->m_motion;
    b2Body& body = *record.body;
    if (motion.velocityChanged) {
      motion.velocityChanged = false;
      body.SetLinearVelocity(ToB2(motion.velocity));
      body.SetAngularVelocity(motion.angularVelocity * kDegToRad);
    }
    if (motion.hasForce) {
      motion.hasForce = false;
      if (record.type == BodyType::Dynamic) body.ApplyForceToCenter(ToB2(motion.force), true);
      motion.force = {};
    }
    if (motion.hasMove) {
      motion.hasMove = false;
      record.moving = true;
      record.velocityBeforeMove = body.GetLinearVelocity();
      body.SetLinearVelocity((1.0f / dt) * (ToB2(motion.moveTarget) - body.GetPosition()));
      body.SetAwake(true);
    }
  }
  listener.recording = true;
  solver.Step(dt, options.velocityIterations, options.positionIterations);
  listener.recording = false;
  ++steps;
  WriteBack();
  FeedSolverContacts();
  RunOverlapTests();
  contacts.Deliver();
  Sync();
}

void PhysicsSystem::Impl::WriteBack() {
  for (BodyRecord& record : bodies) {
    if (!record.component || record.type == BodyType::Static) continue;
    b2Body& body = *record.body;
    RigidBody2D::Motion& motion = record.component->m_motion;
    if (body.IsAwake() || record.moving) {
      const b2Vec2 position = body.GetPosition();
      const float angle = body.GetAngle();
      if (position != record.solverPosition || angle != record.solverAngle) {
        record.written = PlanePose::Write(record.component->Object(), FromB2(position), angle * kRadToDeg,
                                          angle != record.solverAngle);
        record.solverPosition = position;
        record.solverAngle = angle;
        if (record.type != BodyType::Dynamic) {
          for (int collider : record.colliders) colliders[static_cast<std::size_t>(collider)].retest = true;
        }
      }
    }
    if (record.moving) {
      record.moving = false;
      body.SetLinearVelocity(record.velocityBeforeMove);
    }
    motion.velocity = FromB2(body.GetLinearVelocity());
    motion.angularVelocity = body.GetAngularVelocity() * kRadToDeg;
  }
}

ColliderRecord* PhysicsSystem::Impl::RecordOf(b2Fixture& fixture) {
  const std::uintptr_t tag = fixture.GetUserData().pointer;
  if (tag == 0 || tag > colliders.size()) return nullptr;
  ColliderRecord& record = colliders[tag - 1];
  return record.component ? &record : nullptr;
}

void PhysicsSystem::Impl::FeedSolverContacts() {
  for (const ContactBuffer::Change& change : listener.changes) {
    if (change.a == 0 || change.b == 0 || change.a > colliders.size() || change.b > colliders.size()) continue;
    const ColliderRecord& a = colliders[change.a - 1];
    const ColliderRecord& b = colliders[change.b - 1];
    if (!a.component || !b.component) continue;
    contacts.AddSolverTouch(a.handle, a.component->Object(), b.handle, b.component->Object(), change.delta);
  }
  listener.changes.clear();
}

void PhysicsSystem::Impl::OverlapsOf(int index, std::vector<int>& partners) {
  partners.clear();
  const ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  if (record.dynamic || record.fixtures.empty()) return;
  b2AABB bounds;
  bool first = true;
  for (b2Fixture* fixture : record.fixtures) {
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    if (first) {
      bounds = box;
      first = false;
    } else {
      bounds.Combine(box);
    }
  }
  query.found.clear();
  solver.QueryAABB(&query, bounds);
  const SceneObject& object = record.component->Object();
  const b2Body* ownBody = record.fixtures.front()->GetBody();
  for (b2Fixture* candidate : query.found) {
    const ColliderRecord* other = RecordOf(*candidate);
    if (!other || other == &record || other->dynamic || candidate->GetBody() == ownBody) continue;
    if (&other->component->Object() == &object) continue;
    const int otherIndex = static_cast<int>(other - colliders.data());
    if (std::find(partners.begin(), partners.end(), otherIndex) != partners.end()) continue;
    for (b2Fixture* mine : record.fixtures) {
      if (b2TestOverlap(candidate->GetShape(), 0, mine->GetShape(), 0, candidate->GetBody()->GetTransform(),
                        mine->GetBody()->GetTransform())) {
        partners.push_back(otherIndex);
        break;
      }
    }
  }
}

void PhysicsSystem::Impl::RunOverlapTests() {
  // The solver makes no contacts between bodies that are not dynamic; those pairs are tested
  // here, for colliders that moved or changed since the last test.
  std::vector<int> partners;
  std::vector<HandleId> held;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& record = colliders[i];
    if (!record.component || !record.retest) continue;
    record.retest = false;
    OverlapsOf(static_cast<int>(i), partners);
    for (int partner : partners) {
      const ColliderRecord& other = colliders[static_cast<std::size_t>(partner)];
      contacts.SetOverlap(record.handle, record.component->Object(), other.handle, other.component->Object());
    }
    held.clear();
    contacts.ForEachOverlapOf(record.handle, [&](HandleId partner) { held.push_back(partner); });
    for (HandleId partner : held) {
      const bool stillOverlaps = std::any_of(partners.begin(), partners.end(), [&](int p) {
        return colliders[static_cast<std::size_t>(p)].handle == partner;
      });
      if (!stillOverlaps) contacts.ClearOverlap(record.handle, partner);
    }
  }
}

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem(World& world, PhysicsOptions options)
    : m_impl(std::make_unique<Impl>(*this, world, options)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (PhysicsSystem* existing = world.GetSystem<PhysicsSystem>()) return *existing;
  return world.AddSystem(std::make_unique<PhysicsSystem>(world));
}

void PhysicsSystem::Physics(World& world) {
  Impl& impl = *m_impl;
  impl.Sync();
  const double step = impl.options.fixedStep;
  if (step <= 0) return;
  impl.accumulator += static_cast<double>(world.GetTime().deltaTime);
  int ran = 0;
  // The tolerance absorbs the rounding of float frame durations, so that 50 frames of 1/50 s
  // make 50 steps.
  while (impl.accumulator >= step - 1e-6 && ran < impl.options.maxStepsPerFrame) {
    impl.accumulator -= step;
    impl.Step();
    ++ran;
  }
  if (impl.accumulator >= step) impl.accumulator = std::fmod(impl.accumulator, step);
}

const PhysicsOptions& PhysicsSystem::Options() const { return m_impl->options; }
std::uint64_t PhysicsSystem::StepCount() const { return m_impl->steps; }
void PhysicsSystem::Sync() { m_impl->Sync(); }
int PhysicsSystem::TouchingCount() const { return m_impl->contacts.TouchingCount(); }

std::vector<Ref<Collider2D>> PhysicsSystem::CollidersAt(Vec2 point) const {
  Impl& impl = *m_impl;
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  impl.query.found.clear();
  impl.solver.QueryAABB(&impl.query, box);
  std::vector<Ref<Collider2D>> hits;
  for (b2Fixture* fixture : impl.query.found) {
    const ColliderRecord* record = impl.RecordOf(*fixture);
    if (!record || !fixture->TestPoint(p)) continue;
    Ref<Collider2D> hit(*record->component);
    if (std::find(hits.begin(), hits.end(), hit) == hits.end()) hits.push_back(hit);
  }
  return hits;
}

std::optional<Vec2> PhysicsSystem::PointInside(const Collider2D& collider) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return std::nullopt;
  const ColliderRecord& record = m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)];
  if (record.fixtures.empty()) return std::nullopt;
  const b2Fixture& fixture = *record.fixtures.front();
  const b2Transform& placement = fixture.GetBody()->GetTransform();
  if (fixture.GetType() == b2Shape::e_circle) {
    return FromB2(b2Mul(placement, static_cast<const b2CircleShape*>(fixture.GetShape())->m_p));
  }
  return FromB2(b2Mul(placement, static_cast<const b2PolygonShape*>(fixture.GetShape())->m_centroid));
}

void PhysicsSystem::AddBody(RigidBody2D& body) { m_impl->AddBody(body); }

void PhysicsSystem::RemoveBody(RigidBody2D& body) {
  if (body.m_link.system == this && body.m_link.record >= 0) m_impl->RemoveBody(body.m_link.record);
}

void PhysicsSystem::AddCollider(Collider2D& collider) { m_impl->AddCollider(collider); }

void PhysicsSystem::RemoveCollider(Collider2D& collider, bool endContacts) {
  if (collider.m_link.system == this && collider.m_link.record >= 0) {
    m_impl->RemoveCollider(collider.m_link.record, endContacts);
  }
}

Ref<RigidBody2D> PhysicsSystem::AttachedBody(const Collider2D& collider) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return {};
  const int body = m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].body;
  if (body < 0) return {};
  return Ref<RigidBody2D>(m_impl->bodies[static_cast<std::size_t>(body)].component);
}

bool PhysicsSystem::HasShape(const Collider2D& collider) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return false;
  return !m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].fixtures.empty();
}

bool PhysicsSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
  return m_impl->contacts.IsTouching(a.Handle(), b.Handle());
}

bool PhysicsSystem::OverlapPoint(const Collider2D& collider, Vec2 point) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return false;
  for (const b2Fixture* fixture : m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].fixtures) {
    if (fixture->TestPoint(ToB2(point))) return true;
  }
  return false;
}

}  // namespace engine
