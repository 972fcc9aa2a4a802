/*
 * Enters the rigid body and the colliders in the component registry; the concrete colliders name
 * `Collider2D` as their second type argument, and that class is registered ahead of them.
 */
#include "engine/physics/physics_registration.h"

#include "engine/content/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<RigidBody2D>();
  registry.Register<Collider2D>();
  registry.Register<BoxCollider2D, Collider2D>();
  registry.Register<CircleCollider2D, Collider2D>();
  registry.Register<CapsuleCollider2D, Collider2D>();
  registry.Register<PolygonCollider2D, Collider2D>();
}

}  // namespace engine
