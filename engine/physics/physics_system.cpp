/*
 * Connects the frame and the collider and body components to the Box2D state in Impl. Once a
 * frame, pending changes are synced and the elapsed time is paid out in fixed steps; queries read
 * records and fixtures as the last sync or step left them. A component finds its record through
 * m_link, a system pointer and an index, so code that looks one up first checks that the link
 * names this system and the index is not negative, and otherwise does nothing or gives an empty
 * answer.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/physics_system_impl.h"
#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

PhysicsSystem::Impl::~Impl() {
  // Components still registered would keep pointing at the destroyed system, so their links are
  // reset first. A null component marks a free record.
  for (BodyRecord& record : bodies) {
    if (record.component) record.component->m_link.Reset();
  }
  for (ColliderRecord& record : colliders) {
    if (record.component) record.component->m_link.Reset();
  }
}

void PhysicsSystem::Impl::ContentError(const SceneObject& object, const std::string& what, std::string& lastReported,
                                       const std::string& message) {
  // A message is logged when it changes, so a fault met again and again is reported once. An empty
  // message clears the memory: the sequence A, A, empty, A logs A twice.
  if (message == lastReported) return;
  lastReported = message;
  if (!message.empty()) world.Log().Error("physics: " + object.Path() + ": " + what + " " + message);
}



PhysicsSystem::PhysicsSystem(World& world, PhysicsOptions options)
    : m_impl(std::make_unique<Impl>(*this, world, options)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (PhysicsSystem* existing = world.GetSystem<PhysicsSystem>()) return *existing;
  return world.AddSystem(std::make_unique<PhysicsSystem>(world));
}

void PhysicsSystem::Physics(World& world) {
  Impl& impl = *m_impl;
  impl.Sync();
  const double step = impl.options.fixedStep;
  // Placed after the sync, so a step of zero or less turns stepping off but still applies changes.
  // With such a step the loop could not drain the accumulator.
  if (step <= 0) return;
  impl.accumulator += static_cast<double>(world.GetTime().deltaTime);
  int ran = 0;
  // The tolerance absorbs the rounding of float frame durations, so that 50 frames of 1/50 s
  // make 50 steps.
  while (impl.accumulator >= step - 1e-6 && ran < impl.options.maxStepsPerFrame) {
    // Because of the tolerance this can leave a tiny negative remainder, which the next frame's
    // time makes up.
    impl.accumulator -= step;
    impl.Step();
    ++ran;
  }
  // Reached with a whole step left only when the cap stopped the loop. With a step of 0.02 and a
  // cap of 8, a 0.25 s frame uses 0.16, and the remaining 0.09 is cut to 0.01: four steps are
  // dropped and the fraction is kept.
  if (impl.accumulator >= step) impl.accumulator = std::fmod(impl.accumulator, step);
}

const PhysicsOptions& PhysicsSystem::Options() const { return m_impl->options; }
std::uint64_t PhysicsSystem::StepCount() const { return m_impl->steps; }
void PhysicsSystem::Sync() { m_impl->Sync(); }
int PhysicsSystem::TouchingCount() const { return m_impl->contacts.TouchingCount(); }
std::uint64_t PhysicsSystem::ShapeChecks() const { return m_impl->shapeChecks; }

std::vector<Ref<Collider2D>> PhysicsSystem::CollidersAt(Vec2 point) const {
  Impl& impl = *m_impl;
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  impl.query.found.clear();
  impl.solver.QueryAABB(&impl.query, box);
  std::vector<Ref<Collider2D>> hits;
  for (b2Fixture* fixture : impl.query.found) {
    const ColliderRecord* record = impl.RecordOf(*fixture);
    // The tree query compares bounding boxes, which are larger than the shapes, so the exact point
    // test decides.
    if (!record || !fixture->TestPoint(p)) continue;
    Ref<Collider2D> hit(*record->component);
    // A collider built from several convex pieces can be found once per piece but is listed once.
    if (std::find(hits.begin(), hits.end(), hit) == hits.end()) hits.push_back(hit);
  }
  return hits;
}

std::optional<Vec2> PhysicsSystem::PointInside(const Collider2D& collider) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return std::nullopt;
  const ColliderRecord& record = m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)];
  if (record.fixtures.empty()) return std::nullopt;
  // One fixture is enough, and its centre lies inside it because each piece is convex; the
  // centroid of a whole concave outline could fall outside.
  const b2Fixture& fixture = *record.fixtures.front();
  const b2Transform& placement = fixture.GetBody()->GetTransform();
  if (fixture.GetType() == b2Shape::e_circle) {
    return FromB2(b2Mul(placement, static_cast<const b2CircleShape*>(fixture.GetShape())->m_p));
  }
  return FromB2(b2Mul(placement, static_cast<const b2PolygonShape*>(fixture.GetShape())->m_centroid));
}

void PhysicsSystem::AddBody(RigidBody2D& body) { m_impl->AddBody(body); }

void PhysicsSystem::RemoveBody(RigidBody2D& body) {
  if (body.m_link.system == this && body.m_link.record >= 0) m_impl->RemoveBody(body.m_link.record);
}

void PhysicsSystem::AddCollider(Collider2D& collider) { m_impl->AddCollider(collider); }

void PhysicsSystem::NoteShapeWritten(Collider2D& collider) {
  if (collider.m_link.system != this || collider.m_link.record < 0) return;
  ColliderRecord& record = m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)];
  // The flag keeps a collider in the list once, however many of its fields are set before the next
  // sync.
  if (record.shapeWritten) return;
  record.shapeWritten = true;
  m_impl->writtenShapes.push_back(collider.m_link.record);
}

void PhysicsSystem::RemoveCollider(Collider2D& collider, bool endContacts) {
  if (collider.m_link.system == this && collider.m_link.record >= 0) {
    m_impl->RemoveCollider(collider.m_link.record, endContacts);
  }
}

Ref<RigidBody2D> PhysicsSystem::AttachedBody(const Collider2D& collider) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return {};
  const int body = m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].body;
  // A collider that is static on its own has body -1 and so no rigid body to return.
  if (body < 0) return {};
  return Ref<RigidBody2D>(m_impl->bodies[static_cast<std::size_t>(body)].component);
}

bool PhysicsSystem::HasShape(const Collider2D& collider) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return false;
  return !m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].fixtures.empty();
}

bool PhysicsSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
  // Answers from the tracked contacts, not from geometry, so it can differ from Overlaps for
  // colliders that were moved or enabled since the last step.
  return m_impl->contacts.IsTouching(a.Handle(), b.Handle());
}

bool PhysicsSystem::Overlaps(const Collider2D& a, const Collider2D& b) const {
  const auto fixturesOf = [this](const Collider2D& collider) -> const std::vector<b2Fixture*>* {
    if (collider.m_link.system != this || collider.m_link.record < 0) return nullptr;
    return &m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].fixtures;
  };
  const std::vector<b2Fixture*>* first = fixturesOf(a);
  const std::vector<b2Fixture*>* second = fixturesOf(b);
  if (!first || !second) return false;
  for (const b2Fixture* mine : *first) {
    for (const b2Fixture* theirs : *second) {
      // Colliders may consist of several fixtures, so pairs are tried until one overlaps. The
      // zeros are child indices; circles and polygons have a single child.
      if (b2TestOverlap(mine->GetShape(), 0, theirs->GetShape(), 0, mine->GetBody()->GetTransform(),
                        theirs->GetBody()->GetTransform())) {
        return true;
      }
    }
  }
  return false;
}

bool PhysicsSystem::OverlapPoint(const Collider2D& collider, Vec2 point) const {
  if (collider.m_link.system != this || collider.m_link.record < 0) return false;
  for (const b2Fixture* fixture : m_impl->colliders[static_cast<std::size_t>(collider.m_link.record)].fixtures) {
    if (fixture->TestPoint(ToB2(point))) return true;
  }
  return false;
}

}  // namespace engine
