#include "engine/physics/physics_system_impl.h"

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;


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
  if (record.type == BodyType::Dynamic) ++dynamicBodies;
  ++uncheckedBodies;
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
  if (record.type == BodyType::Dynamic) --dynamicBodies;
  if (!record.checked) --uncheckedBodies;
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
    dynamicBodies += (c.bodyType == BodyType::Dynamic) - (record.type == BodyType::Dynamic);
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
    WakeAround(body.GetFixtureList());
  }
}

void PhysicsSystem::Impl::WakeAround(const b2Fixture* first, const b2Fixture* last) {
  // A sleeping body is not tested against a static or kinematic one that is put onto it.
  if (dynamicBodies == 0 || !options.allowSleeping) return;
  WakeQuery wake;
  for (const b2Fixture* fixture = first; fixture && fixture != last; fixture = fixture->GetNext()) {
    solver.QueryAABB(&wake, fixture->GetAABB(0));
  }
}


}  // namespace engine
