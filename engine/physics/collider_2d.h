#pragma once

#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_link.h"
#include "engine/physics/shape_key.h"
#include "engine/physics/shape_piece.h"

namespace engine {

class RigidBody2D;

/// Base of the 2D colliders. A collider belongs to the nearest live body on its object or above;
/// without one it is static and follows its object's transform. While live and with a valid shape
/// it reports contacts (see `PhysicsSystem`) and can be pressed; a disabled collider does neither.
/// The shape's fields are written through their setters, which tell the physics system to build
/// the shape again at its next sync.
class Collider2D : public Component {
 public:
  /// Reports contacts but pushes nothing.
  bool IsTrigger() const { return m_isTrigger; }
  void SetTrigger(bool trigger);
  /// The shape's centre in the object's own units.
  Vec2 Offset() const { return m_offset; }
  void SetOffset(Vec2 offset);

  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  ~Collider2D() override;

  /// The body this collider is part of as of the last physics sync; null when it is static on its own.
  Ref<RigidBody2D> AttachedBody() const;
  /// Live and with a usable shape as of the last physics sync.
  bool HasShape() const;
  /// Whether a contact with `other` has begun and not ended.
  bool IsTouching(const Collider2D& other) const;
  /// Whether the world point (x, y) lies inside the shape as placed at the last physics sync.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// Whether the two shapes overlap as placed at the last physics sync: where the objects are now,
  /// while contacts follow only at the next physics step. False when either has no shape.
  bool Overlaps(const Collider2D& other) const;

  static FieldList<Collider2D> ContentFields();

 protected:
  /// What is wrong with the authored shape, for the content error; empty when it is usable.
  virtual std::string ShapeError() const = 0;
  /// The shape in the object's own frame at `scale` (offset included); called only when
  /// `ShapeError` is empty. Pieces may come out without area at extreme scales; they are dropped.
  virtual void BuildShape(Vec2 scale, std::vector<ShapePiece>& pieces) const = 0;
  /// Adds every value the shape depends on besides the base fields, so a change is noticed.
  virtual void AppendShapeKey(ShapeKey& key) const = 0;
  /// Tells the physics system that a value the shape is built from was written.
  void ShapeWritten();

 private:
  friend class PhysicsSystem;

  bool m_isTrigger = false;
  Vec2 m_offset;

  void OnEnable() final;
  void OnDisable() final;

  PhysicsLink m_link;
};

}  // namespace engine
