#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/physics/physics_link.h"

namespace engine {

/// How a body moves: pushed by forces and contacts, moved only by its velocity, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };
inline EnumNames ContentEnumNames(BodyType) {
  return {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
}

/// A 2D physics body on its object. Its colliders are those on the same object and on descendants
/// that have no body of their own nearer. The physics step moves the object (dynamic and
/// kinematic bodies write their position and rotation about z back into the transform); setting
/// the object's transform teleports the body at the next step.
///
/// The content fields can be changed at any time; a change takes effect at the next physics step.
/// Velocity, forces and moves are run-time state: a copy starts at rest.
class RigidBody2D final : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;               // for dynamic bodies, whatever the shape; must be positive
  float gravityScale = 1;       // multiple of the world's gravity
  bool freezeRotation = false;  // contacts never turn the body
  float linearDrag = 0;         // velocity damping, per second
  float angularDrag = 0.05f;    // angular velocity damping, per second

  RigidBody2D() = default;
  ~RigidBody2D() override;

  /// World units per second, as of the last step or the last set.
  Vec2 Velocity() const { return m_motion.velocity; }
  /// Takes effect at the next step; ignored for static bodies.
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const { return m_motion.angularVelocity; }
  void SetAngularVelocity(float degreesPerSecond);
  /// A force (mass × units / s²) acting during the next step only; wakes the body. Dynamic only.
  void AddForce(Vec2 force);
  /// Changes the velocity now by impulse / mass; dynamic only.
  void AddImpulse(Vec2 impulse);
  /// A physics move: during the next step the body travels to `target` (world x, y) as if it had
  /// the velocity for it, so contacts happen on the way and solid colliders stop a dynamic body;
  /// its own velocity is back afterwards. A static body is placed there. Placing the object
  /// through its transform after asking, before the step, cancels the move: the later placement wins.
  void MovePosition(Vec2 target);
  /// World x, y of the object.
  Vec2 Position() const;
  /// Rotation about z in degrees.
  float Rotation() const;
  /// Turns the object about z to `degrees` (x and y rotation kept); the body follows at the next step.
  void SetRotation(float degrees);

  static FieldList<RigidBody2D> ContentFields();

 private:
  friend class PhysicsSystem;

  // Run-time motion; a copy starts without any.
  struct Motion {
    Vec2 velocity;
    float angularVelocity = 0;
    Vec2 force;
    Vec2 moveTarget;
    std::uint32_t movePlacements = 0;  // the transform's placements when the move was asked
    bool velocityChanged = false;
    bool hasForce = false;
    bool hasMove = false;

    Motion() = default;
    Motion(const Motion&) {}
    Motion& operator=(const Motion&) { return *this; }
  };

  void OnEnable() final;
  void OnDisable() final;

  Motion m_motion;
  PhysicsLink m_link;
};

}  // namespace engine
