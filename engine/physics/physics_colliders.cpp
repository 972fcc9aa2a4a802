/*
 * Ties colliders to solver bodies and turns their shapes into fixtures. A collider joins the
 * nearest registered rigid body on its object or above it; without one it stands on a static body
 * of its own. Attaching detaches first, picks the body and then builds the fixtures. Building also
 * stores a key of the values the fixtures were made from, and the sync rebuilds when a freshly
 * computed key differs. Record slots are reused, so indices stay valid while a collider is
 * registered but references do not survive an added record.
 */
#include "engine/physics/physics_system_impl.h"

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;


int PhysicsSystem::Impl::AddCollider(Collider2D& component) {
  int index;
  if (!freeColliders.empty()) {
    index = freeColliders.back();
    freeColliders.pop_back();
  } else {
    index = static_cast<int>(colliders.size());
    colliders.emplace_back();
  }
  // Taken only after `emplace_back`, which may move the records.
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
  // Copied now: the hooks at the end may add a collider that reuses this slot or moves the array.
  const HandleId handle = record.handle;
  // Goes before the static body is destroyed, since destroying a body frees its fixtures and the
  // record would be left with dangling pointers.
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

// Walks from the collider's object up to the root; the first body linked to this system wins. An
// unlinked body is passed over, which is why `RemoveBody` resets the link before it attaches the
// body's colliders anew. Returns -1 when there is none.
int PhysicsSystem::Impl::FindBodyFor(const Collider2D& collider) const {
  for (const SceneObject* object = &collider.Object(); object; object = object->Parent().Get()) {
    for (int i = 0; i < object->ComponentCount(); ++i) {
      const auto* body = scene_object_detail::As<RigidBody2D>(&object->ComponentAt(i));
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
    // Box2D recomputes the mass from the remaining fixtures whenever one is destroyed; this puts
    // the component's mass back.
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
    // On the body's own object no relative placement is needed, and a change of structure needs no
    // new search for the body.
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

// Both the stored key and the later comparison go through here, so their values come in the same
// order. The body's index is part of it: the same shape on another body counts as changed.
void PhysicsSystem::Impl::AddShapeKey(const ColliderRecord& record, ShapeKey& shape) const {
  const Collider2D& c = *record.component;
  c.AppendShapeKey(shape);
  shape.Add(c.m_isTrigger ? 1.0f : 0.0f);
  shape.Add(c.m_offset);
  shape.Add(static_cast<float>(record.body));
}

bool PhysicsSystem::Impl::ShapeKeyMatches(ColliderRecord& record) {
  ++shapeChecks;
  // Compares with the head of the stored key only; the placement values behind it are left to the
  // full key in `Sync`.
  ShapeKey shape(record.key.data(), record.shapeKeySize);
  AddShapeKey(record, shape);
  return shape.Matches();
}

void PhysicsSystem::Impl::ComputeKey(const ColliderRecord& record, std::vector<float>& out, bool withPlacement) const {
  const Collider2D& c = *record.component;
  out.clear();
  ShapeKey shape(out);
  AddShapeKey(record, shape);
  if (!withPlacement) return;
  const Vec2 scale = PlanePose::Scale(c.Object());
  out.push_back(scale.x);
  out.push_back(scale.y);
  if (record.body < 0 || record.onOwnObject) return;
  // Part of an ancestor's body: the placement relative to it, from the local values in between,
  // which stay exactly the same while nothing in between moves.
  const SceneObject* bodyObject = &bodies[static_cast<std::size_t>(record.body)].component->Object();
  // Seven values for each object from the collider's up to, but without, the body's. A collider
  // two levels below its body adds 14, so with the scale its placement part holds 16.
  for (const SceneObject* o = &c.Object(); o && o != bodyObject; o = o->Parent().Get()) {
    const Vec3 p = o->transform.LocalPosition(), e = o->transform.LocalEulerAngles(), s = o->transform.LocalScale();
    out.insert(out.end(), {p.x, p.y, e.x, e.y, e.z, s.x, s.y});
  }
}

// Only appends fixtures, so callers destroy the old ones first. The key is stored before the shape
// is checked: a faulty collider is not tried again until one of its values changes.
void PhysicsSystem::Impl::BuildFixtures(int index) {
  ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  Collider2D& c = *record.component;
  const SceneObject& object = c.Object();
  ComputeKey(record, record.key, false);
  record.shapeKeySize = record.key.size();
  ComputeKey(record, record.key);
  record.shapeWritten = false;
  std::string problem = c.ShapeError();
  if (problem.empty() && !IsFinite(c.m_offset)) problem = "has an offset that is not a finite number";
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
      // The offset is turned back into the body's frame. With the body at (2, 0) turned by 90
      // degrees and the collider at (2, 3), the difference (0, 3) becomes (3, 0).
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
  const b2Fixture* fixturesBefore = target->GetFixtureList();

  pieces.clear();
  c.BuildShape(PlanePose::Scale(object), pieces);
  b2FixtureDef def;
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = c.m_isTrigger;
  // Slot 0 gets tag 1, which leaves 0 to mean a fixture without a collider.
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
    // The solver clones the shape, so the local circle or polygon may go out of scope.
    record.fixtures.push_back(target->CreateFixture(&def));
  }
  if (record.body >= 0) ApplyMass(bodies[static_cast<std::size_t>(record.body)]);
  // New fixtures of a sleeping body would get no contacts until something woke it.
  if (target->GetType() == b2_staticBody) {
    // Box2D puts a new fixture at the head of its body's list.
    WakeAround(target->GetFixtureList(), fixturesBefore);
  } else {
    target->SetAwake(true);
  }
  MarkRetest(record);
}


}  // namespace engine
