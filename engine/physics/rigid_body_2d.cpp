/*
 * Records what callers ask of a 2D body until the physics step takes it up. The setters write into
 * `m_motion` and raise a flag beside the value, and a request that the body type has no use for is
 * dropped. Position and rotation are not stored here but read from the object's transform.
 * Enabling enters the body into its world's physics system; disabling or destroying takes it out
 * through `m_link`.
 */
#include "engine/physics/rigid_body_2d.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/plane_pose.h"

namespace engine {

RigidBody2D::~RigidBody2D() {
  if (m_link.system) m_link.system->RemoveBody(*this);
}

void RigidBody2D::OnEnable() { PhysicsSystem::Of(GetWorld()).AddBody(*this); }

void RigidBody2D::OnDisable() {
  if (m_link.system) m_link.system->RemoveBody(*this);
}

FieldList<RigidBody2D> RigidBody2D::ContentFields() {
  return {{"bodyType", &RigidBody2D::bodyType,
           "Dynamic: moved by forces and contacts; Kinematic: by its velocity; Static: not at all"},
          {"mass", &RigidBody2D::mass, "for dynamic bodies, whatever the shape; positive"},
          {"gravityScale", &RigidBody2D::gravityScale, "multiple of the world's gravity"},
          {"freezeRotation", &RigidBody2D::freezeRotation, "contacts never turn the body"},
          {"linearDrag", &RigidBody2D::linearDrag, "velocity damping per second"},
          {"angularDrag", &RigidBody2D::angularDrag, "angular velocity damping per second"}};
}

void RigidBody2D::SetVelocity(Vec2 velocity) {
  if (bodyType == BodyType::Static) return;
  m_motion.velocity = velocity;
  m_motion.velocityChanged = true;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  if (bodyType == BodyType::Static) return;
  m_motion.angularVelocity = degreesPerSecond;
  m_motion.velocityChanged = true;
}

void RigidBody2D::AddForce(Vec2 force) {
  if (bodyType != BodyType::Dynamic) return;
  // Forces add up: (1, 0) followed by (0, 2) acts as (1, 2).
  m_motion.force = m_motion.force + force;
  m_motion.hasForce = true;
}

void RigidBody2D::AddImpulse(Vec2 impulse) {
  if (bodyType != BodyType::Dynamic) return;
  // A mass that is zero, negative, infinite or NaN counts as 1 and never reaches the division. An
  // impulse of 6 adds 3 at mass 2, but 6 at mass 0.
  const float bodyMass = std::isfinite(mass) && mass > 0 ? mass : 1.0f;
  m_motion.velocity = m_motion.velocity + impulse * (1.0f / bodyMass);
  m_motion.velocityChanged = true;
}

void RigidBody2D::MovePosition(Vec2 target) {
  if (bodyType == BodyType::Static) {
    Transform& t = GetTransform();
    t.SetPosition({target.x, target.y, t.Position().z});
    return;
  }
  m_motion.moveTarget = target;
  // The count at the time of asking lets a later placement through the transform be noticed, which
  // then wins over this move.
  m_motion.movePlacements = GetTransform().Placements();
  m_motion.hasMove = true;
}

Vec2 RigidBody2D::Position() const {
  const Vec3 p = GetTransform().Position();
  return {p.x, p.y};
}

float RigidBody2D::Rotation() const {
  const Vec3 right = GetTransform().Right();
  // The angle of the right axis in the xy plane, so it stays within -180 to 180: a turn to 270
  // reads back as -90.
  return std::atan2(right.y, right.x) * (180.0f / std::numbers::pi_v<float>);
}

void RigidBody2D::SetRotation(float degrees) { PlanePose::TurnTo(Object(), degrees); }

}  // namespace engine
