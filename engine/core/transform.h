#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/math_types.h"

namespace engine {

class SceneObject;

/// Placement of a scene object: local position, rotation (Euler angles in degrees, applied about
/// z, then x, then y) and scale relative to the parent; world values are derived through the
/// parent chain. Hierarchy changes (parent, sibling order) live on `SceneObject`.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 position) {
    Assign(m_localPosition, position);
    ++m_placements;
  }
  /// Local rotation exactly as last set.
  Vec3 LocalEulerAngles() const { return m_localEuler; }
  void SetLocalEulerAngles(Vec3 degrees) { Assign(m_localEuler, degrees); }
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec3 scale) { Assign(m_localScale, scale); }

  /// The world's placement stamp (`World::PlacementStamp`) when a local value last changed; an
  /// object's world placement has not changed since stamp S while neither its stamp nor any
  /// ancestor's is above S and the hierarchy is the same.
  std::uint64_t Stamp() const { return m_stamp; }
  /// Whether the object's or an ancestor's local values changed after `stamp`.
  bool ChangedSince(std::uint64_t stamp) const;

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  /// World rotation as Euler angles, each in [0, 360).
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  /// Product of the scales up the parent chain.
  Vec3 LossyScale() const;

  /// The object's own axes in world space.
  Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
  Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
  Vec3 Forward() const { return Rotation().Rotate({0, 0, 1}); }

  /// Turns by Euler angles (degrees) about the object's own axes (`selfSpace`) or the world axes:
  /// `Rotate({0, 180, 0})` turns it round about its vertical axis.
  void Rotate(Vec3 degrees, bool selfSpace = true);

  /// How many times the position was set (locally or in the world, by `Translate` too), so that
  /// a system can tell whether the object was placed since it last looked.
  std::uint32_t Placements() const { return m_placements; }

  /// Moves by `offset` along the object's own axes (`selfSpace`) or along the world axes.
  void Translate(Vec3 offset, bool selfSpace = true);
  /// Maps a point from this object's local space to world space and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class SceneObject;
  const Transform* ParentTransform() const;
  /// Writes a local value; only a new value (bit for bit) counts as a change.
  void Assign(Vec3& field, Vec3 value) {
    if (std::memcmp(&field, &value, sizeof(Vec3)) == 0) return;
    field = value;
    Changed();
  }
  void Changed();

  SceneObject& m_owner;
  Vec3 m_localPosition;
  Vec3 m_localEuler;
  Vec3 m_localScale{1, 1, 1};
  std::uint32_t m_placements = 0;
  std::uint64_t m_stamp = 0;
};

}  // namespace engine
