#include "engine/physics/collider_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body_2d.h"

namespace engine {

FieldList<Collider2D> Collider2D::ContentFields() {
  return {{"isTrigger", &Collider2D::m_isTrigger, "reports contacts but pushes nothing"},
          {"offset", &Collider2D::m_offset, "shape centre in the object's own units"}};
}

void Collider2D::SetTrigger(bool trigger) {
  m_isTrigger = trigger;
  ShapeWritten();
}

void Collider2D::SetOffset(Vec2 offset) {
  m_offset = offset;
  ShapeWritten();
}

// A collider that is not registered gets its fixtures built from its fields when it is.
void Collider2D::ShapeWritten() {
  if (m_link.system) m_link.system->NoteShapeWritten(*this);
}

Collider2D::~Collider2D() {
  // Removed without hooks: a destroyed object has already run its disable hooks, and a world
  // being torn down runs none.
  if (m_link.system) m_link.system->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { PhysicsSystem::Of(GetWorld()).AddCollider(*this); }

void Collider2D::OnDisable() {
  if (m_link.system) m_link.system->RemoveCollider(*this, true);
}

Ref<RigidBody2D> Collider2D::AttachedBody() const {
  return m_link.system ? m_link.system->AttachedBody(*this) : Ref<RigidBody2D>();
}

bool Collider2D::HasShape() const { return m_link.system && m_link.system->HasShape(*this); }

bool Collider2D::IsTouching(const Collider2D& other) const {
  return m_link.system && m_link.system->IsTouching(*this, other);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  return m_link.system && m_link.system->OverlapPoint(*this, worldPoint);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  return m_link.system && m_link.system->Overlaps(*this, other);
}

}  // namespace engine
