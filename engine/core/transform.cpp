/*
 * Derives world placement by recursing up the parent chain on each call, with nothing cached, and
 * stores a world value by first converting it into the parent's space. Writes go through Assign,
 * which calls Changed for a new value; that stamps the transform from the world's counter, and
 * ChangedSince compares these stamps up the chain. Rotate and Translate build on the world setters
 * and so share this path.
 */
#include "engine/core/transform.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A zero scale has no inverse; 0 stands in for that axis, so no infinity or NaN comes out.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

}  // namespace

const Transform* Transform::ParentTransform() const {
  return m_owner.m_parent ? &m_owner.m_parent->transform : nullptr;
}

void Transform::Changed() {
  // Objects outside a running scene get a stamp when they join one (a change of structure).
  if (World* world = m_owner.m_scene ? m_owner.m_scene->GetWorld() : nullptr) m_stamp = ++world->m_placementStamp;
}

bool Transform::ChangedSince(std::uint64_t stamp) const {
  for (const SceneObject* at = &m_owner; at; at = at->m_parent) {
    if (at->transform.m_stamp > stamp) return true;
  }
  return false;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 inParent = m_localPosition + Quat::FromEuler(m_localEuler).Rotate(Scale(m_localScale, local));
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = ParentTransform();
  const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  // Undoes TransformPoint's steps in reverse: offset, rotation, then scale. With position x 5 and
  // scale 2, parent x 9 gives (9 - 5) / 2 = 2.
  const Vec3 unrotated = Quat::FromEuler(m_localEuler).Inverse().Rotate(inParent - m_localPosition);
  return {SafeDivide(unrotated.x, m_localScale.x), SafeDivide(unrotated.y, m_localScale.y),
          SafeDivide(unrotated.z, m_localScale.z)};
}

Vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentTransform();
  Assign(m_localPosition, parent ? parent->InverseTransformPoint(world) : world);
  // Counts even when Assign found the same value and left the stamp alone.
  ++m_placements;
}

Quat Transform::Rotation() const {
  const Quat local = Quat::FromEuler(m_localEuler);
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * local : local;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = ParentTransform();
  const Quat local = parent ? parent->Rotation().Inverse() * world : world;
  Assign(m_localEuler, local.ToEuler());
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

void Transform::Rotate(Vec3 degrees, bool selfSpace) {
  const Quat turn = Quat::FromEuler(degrees);
  // The order picks the axes: a turn on the right acts before the current rotation, so in the
  // object's own space.
  SetRotation(selfSpace ? Rotation() * turn : turn * Rotation());
}

void Transform::Translate(Vec3 offset, bool selfSpace) {
  SetPosition(Position() + (selfSpace ? Rotation().Rotate(offset) : offset));
}

}  // namespace engine
