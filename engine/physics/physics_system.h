#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class World;

struct PhysicsOptions {
  double fixedStep = 0.02;     // seconds of simulated time per physics step (50 Hz)
  int maxStepsPerFrame = 8;    // steps a slow frame may catch up; time beyond that is dropped
  Vec2 gravity{0, -9.81f};     // world units per second squared
  int velocityIterations = 8;  // solver iterations per step
  int positionIterations = 3;
  bool allowSleeping = true;  // resting dynamic bodies stop being simulated until disturbed
};

/// The world's 2D physics (Box2D), stepped at a fixed rate in the frame's physics phase: the
/// frame's duration is added to an accumulator and one step runs for every `fixedStep` in it, so
/// the same input gives the same steps whatever the frame rate.
///
/// Each step: transforms and field changes are applied (an object moved by its transform is
/// teleported), the solver runs, dynamic and kinematic bodies write their placement back, and
/// the contact hooks run. Contacts are reported between every two enabled colliders that
/// overlap, whatever their bodies (dynamic, kinematic, static or none), except colliders of the
/// same body and colliders of the same object. Contacts that end come first, then those that
/// begin, then a stay for every pair that touched at the previous step and still does. Hooks go to
/// every component of both objects, with the other object. Disabling a collider or deactivating
/// or destroying its object ends its contacts at once; a collider enabled while it overlaps
/// begins its contacts at the next step. Solid colliders push dynamic bodies; triggers only
/// report.
class PhysicsSystem final : public WorldSystem {
 public:
  explicit PhysicsSystem(World& world, PhysicsOptions options = {});
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;
  ~PhysicsSystem() override;

  /// The world's physics; added with default options when the world has none yet.
  static PhysicsSystem& Of(World& world);

  const char* Name() const override { return "Physics"; }
  void Physics(World& world) override;

  const PhysicsOptions& Options() const;
  /// Fixed steps run so far.
  std::uint64_t StepCount() const;
  /// Applies pending transform, field and shape changes to the physics world now. The frame does
  /// this before every step and after the physics phase.
  void Sync();

  /// Colliders whose shape contains the world point (x, y), as placed at the last sync.
  std::vector<Ref<Collider2D>> CollidersAt(Vec2 point) const;
  /// A world point inside the collider's shape, for scripted presses; none when it has no shape.
  std::optional<Vec2> PointInside(const Collider2D& collider) const;
  /// Contact pairs that have begun and not ended.
  int TouchingCount() const;
  /// How many colliders' shapes syncs have compared with their fixtures so far: each written
  /// collider's, and each moved one's; none in a settled scene.
  std::uint64_t ShapeChecks() const;

 private:
  friend class Collider2D;
  friend class RigidBody2D;
  struct Impl;

  void AddBody(RigidBody2D& body);
  void RemoveBody(RigidBody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider, bool endContacts);
  void NoteShapeWritten(Collider2D& collider);
  Ref<RigidBody2D> AttachedBody(const Collider2D& collider) const;
  bool HasShape(const Collider2D& collider) const;
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  bool OverlapPoint(const Collider2D& collider, Vec2 point) const;
  bool Overlaps(const Collider2D& a, const Collider2D& b) const;

  std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
