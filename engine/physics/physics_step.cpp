/*
 * Advances the physics by one fixed step and keeps scene and solver in agreement around it. `Sync`
 * carries fields and transforms into the solver. `Step` hands over velocities, forces and moves,
 * runs the solver, writes the poses back, gathers contact changes from the solver and the overlap
 * tests, and delivers the hooks last. The pose kept in `written` tells the solver's own results
 * from placements made elsewhere, so that only the latter teleport a body. Hooks may change the
 * scene, so a sync follows them within the same step.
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


// Bodies come first, because fixtures are built from their current type and pose. Moved colliders
// follow, then those whose shape fields were written.
void PhysicsSystem::Impl::Sync() {
  // Placements are read again only where a transform changed since the last sync, and all of
  // them after a change of structure (a new parent keeps the local values but not the world's).
  const std::uint64_t sceneStamp = world.SceneStamp();
  const std::uint64_t placementStamp = world.PlacementStamp();
  const bool structure = !synced || sceneStamp != syncedScene;
  const bool anyMoved = structure || placementStamp != syncedPlacement;
  const std::uint64_t since = syncedPlacement;
  const auto moved = [&](const SceneObject& object) {
    return structure || (anyMoved && object.transform.ChangedSince(since));
  };
  // Components lie all over the heap: their fields are fetched a few records ahead.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (i + kAhead < bodies.size() && bodies[i + kAhead].component) __builtin_prefetch(bodies[i + kAhead].component);
    if (!bodies[i].component) continue;
    // Runs for every live body, moved or not; it returns early when no field differs.
    ApplyFields(static_cast<int>(i));
    BodyRecord& record = bodies[i];
    // Placed through its transform since a move was asked: the placement is the later wish.
    RigidBody2D::Motion& motion = record.component->m_motion;
    if (motion.hasMove && record.component->GetTransform().Placements() != motion.movePlacements) motion.hasMove = false;
    if (!moved(record.component->Object())) continue;
    const PlanePose now = PlanePose::Of(record.component->Object());
    // Equal when the transform changed only through the last write-back, which stored its pose
    // here.
    if (now == record.written) continue;
    record.written = now;
    Teleport(*record.body, now);
    // Read back from the solver, so that the next write-back does not take the teleport for
    // motion.
    record.solverPosition = record.body->GetPosition();
    record.solverAngle = record.body->GetAngle();
    if (record.type != BodyType::Dynamic) {
      for (int collider : record.colliders) MarkRetest(colliders[static_cast<std::size_t>(collider)]);
    }
  }
  // A collider's placement is looked at only where something moved, its shape only where a
  // field of it was set.
  for (std::size_t i = 0; anyMoved && i < colliders.size(); ++i) {
    if (i + kAhead < colliders.size() && colliders[i + kAhead].component) {
      __builtin_prefetch(colliders[i + kAhead].component);
    }
    ColliderRecord& record = colliders[i];
    if (!record.component) continue;
    const int index = static_cast<int>(i);
    // Which body a collider belongs to changes only with the structure.
    if (structure && !record.onOwnObject && FindBodyFor(*record.component) != record.body) {
      Attach(index);
      continue;
    }
    if (!moved(record.component->Object())) continue;
    ++shapeChecks;
    // The full key below covers the shape too, so the pass over written shapes can skip this
    // collider.
    record.shapeWritten = false;
    ComputeKey(record, key);
    // For a collider below its body's object, the key holds local values from in between. Moving
    // the body's object alone leaves it equal, and the fixtures simply travel with the body.
    if (key != record.key) {
      DestroyFixtures(record);
      BuildFixtures(index);
      continue;
    }
    if (!record.staticBody) continue;
    const PlanePose now = PlanePose::Of(record.component->Object());
    if (now == record.written) continue;
    record.written = now;
    Teleport(*record.staticBody, now);
    MarkRetest(record);
  }
  // `writtenNow` was cleared at the end of the last sync, so the swap leaves `writtenShapes` empty
  // and ready for new entries.
  writtenNow.swap(writtenShapes);
  for (const int index : writtenNow) {
    ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
    // The slot may have been vacated since, or the shape checked above. An index listed twice is
    // handled once, as the first visit clears the flag.
    if (!record.component || !record.shapeWritten) continue;
    record.shapeWritten = false;
    if (!ShapeKeyMatches(record)) {
      DestroyFixtures(record);
      BuildFixtures(index);
    }
  }
  writtenNow.clear();
  if (uncheckedBodies > 0) {
    for (BodyRecord& record : bodies) {
      if (!record.component || record.checked) continue;
      record.checked = true;
      --uncheckedBodies;
      // A body whose colliders are all switched off for now is fine; one with none at all is not.
      if (record.colliders.empty() && !record.component->Object().GetComponentInChildren<Collider2D>(true)) {
        world.Log().Error("physics: " + record.component->Object().Path() +
                          ": RigidBody2D has no collider on its object or below it; it takes part in no contact");
      }
    }
  }
  synced = true;
  syncedScene = sceneStamp;
  syncedPlacement = placementStamp;
}

void PhysicsSystem::Impl::Step() {
  const float dt = static_cast<float>(options.fixedStep);
  for (BodyRecord& record : bodies) {
    if (!record.component || record.type == BodyType::Static) continue;
    RigidBody2D::Motion& motion = record.component->m_motion;
    b2Body& body = *record.body;
    if (motion.velocityChanged) {
      motion.velocityChanged = false;
      body.SetLinearVelocity(ToB2(motion.velocity));
      body.SetAngularVelocity(motion.angularVelocity * kDegToRad);
    }
    if (motion.hasForce) {
      // A force lasts for one step. On a body that is not dynamic it is dropped, not kept for
      // later.
      motion.hasForce = false;
      if (record.type == BodyType::Dynamic) body.ApplyForceToCenter(ToB2(motion.force), true);
      motion.force = {};
    }
    if (motion.hasMove) {
      motion.hasMove = false;
      record.moving = true;
      // Read after a newly set velocity was applied, so that one is what returns after the move.
      record.velocityBeforeMove = body.GetLinearVelocity();
      // The velocity that covers the distance in one step: from x = 1 to 1.5 with a step of 0.02
      // it is 0.5 * 50 = 25, and 25 * 0.02 gives 0.5 again.
      body.SetLinearVelocity((1.0f / dt) * (ToB2(motion.moveTarget) - body.GetPosition()));
      body.SetAwake(true);
    }
  }
  // On only during the solver's own step; fixtures destroyed at other times have their touches
  // cleared by `DestroyFixtures`.
  listener.recording = true;
  solver.Step(dt, options.velocityIterations, options.positionIterations);
  listener.recording = false;
  ++steps;
  // Poses are written before the hooks run, so hooks see where the step left the objects. Both
  // sources of contacts are fed before the one delivery.
  WriteBack();
  FeedSolverContacts();
  RunOverlapTests();
  const bool hooksRan = contacts.Deliver();
  // Without a hook only the solver ran since the last sync; fields are as they were then.
  if (hooksRan || world.PlacementStamp() != syncedPlacement || world.SceneStamp() != syncedScene) Sync();
}

void PhysicsSystem::Impl::WriteBack() {
  for (BodyRecord& record : bodies) {
    if (!record.component || record.type == BodyType::Static) continue;
    b2Body& body = *record.body;
    RigidBody2D::Motion& motion = record.component->m_motion;
    if (body.IsAwake() || record.moving) {
      const b2Vec2 position = body.GetPosition();
      const float angle = body.GetAngle();
      // Compared exactly, so a transform is left untouched unless the solver really changed the
      // pose.
      if (position != record.solverPosition || angle != record.solverAngle) {
        record.written = PlanePose::Write(record.component->Object(), FromB2(position), angle * kRadToDeg,
                                          angle != record.solverAngle);
        record.solverPosition = position;
        record.solverAngle = angle;
        if (record.type != BodyType::Dynamic) {
          for (int collider : record.colliders) MarkRetest(colliders[static_cast<std::size_t>(collider)]);
        }
      }
    }
    if (record.moving) {
      record.moving = false;
      // The move's speed must not outlast its step. As the velocity is read below this line, the
      // component never sees that speed either.
      body.SetLinearVelocity(record.velocityBeforeMove);
    }
    motion.velocity = FromB2(body.GetLinearVelocity());
    motion.angularVelocity = body.GetAngularVelocity() * kRadToDeg;
  }
}

// Undoes the plus one of `BuildFixtures`: tag 1 is slot 0. Null for an untagged fixture, a tag out
// of range or a vacated slot.
ColliderRecord* PhysicsSystem::Impl::RecordOf(b2Fixture& fixture) {
  const std::uintptr_t tag = fixture.GetUserData().pointer;
  if (tag == 0 || tag > colliders.size()) return nullptr;
  ColliderRecord& record = colliders[tag - 1];
  return record.component ? &record : nullptr;
}

void PhysicsSystem::Impl::FeedSolverContacts() {
  for (const ContactBuffer::Change& change : listener.changes) {
    if (change.a == 0 || change.b == 0 || change.a > colliders.size() || change.b > colliders.size()) continue;
    const ColliderRecord& a = colliders[change.a - 1];
    const ColliderRecord& b = colliders[change.b - 1];
    if (!a.component || !b.component) continue;
    contacts.AddSolverTouch(a.handle, a.component->Object(), b.handle, b.component->Object(), change.delta);
  }
  listener.changes.clear();
}

void PhysicsSystem::Impl::OverlapsOf(int index, std::vector<int>& partners) {
  partners.clear();
  const ColliderRecord& record = colliders[static_cast<std::size_t>(index)];
  // An empty list makes `RunOverlapTests` clear the overlaps still held, for instance after the
  // collider became dynamic.
  if (record.dynamic || record.fixtures.empty()) return;
  b2AABB bounds;
  bool first = true;
  for (b2Fixture* fixture : record.fixtures) {
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
    if (first) {
      bounds = box;
      first = false;
    } else {
      bounds.Combine(box);
    }
  }
  query.found.clear();
  // The query only gathers candidates by bounding box; the shapes themselves are tested below.
  solver.QueryAABB(&query, bounds);
  const SceneObject& object = record.component->Object();
  const b2Body* ownBody = record.fixtures.front()->GetBody();
  for (b2Fixture* candidate : query.found) {
    const ColliderRecord* other = RecordOf(*candidate);
    if (!other || other == &record || other->dynamic || candidate->GetBody() == ownBody) continue;
    if (&other->component->Object() == &object) continue;
    const int otherIndex = static_cast<int>(other - colliders.data());
    // A collider of several fixtures can turn up several times but is listed once.
    if (std::find(partners.begin(), partners.end(), otherIndex) != partners.end()) continue;
    for (b2Fixture* mine : record.fixtures) {
      if (b2TestOverlap(candidate->GetShape(), 0, mine->GetShape(), 0, candidate->GetBody()->GetTransform(),
                        mine->GetBody()->GetTransform())) {
        partners.push_back(otherIndex);
        break;
      }
    }
  }
}

void PhysicsSystem::Impl::RunOverlapTests() {
  // The solver makes no contacts between bodies that are not dynamic; those pairs are tested
  // here, for colliders that moved or changed since the last test.
  if (!retestPending) return;
  retestPending = false;
  std::vector<int> partners;
  std::vector<HandleId> held;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& record = colliders[i];
    if (!record.component || !record.retest) continue;
    record.retest = false;
    OverlapsOf(static_cast<int>(i), partners);
    // Testing one side is enough: a moved collider is checked against resting ones too, which need
    // no flag of their own.
    for (int partner : partners) {
      const ColliderRecord& other = colliders[static_cast<std::size_t>(partner)];
      contacts.SetOverlap(record.handle, record.component->Object(), other.handle, other.component->Object());
    }
    held.clear();
    // Collected before any is cleared, so that the tracker's list does not change while it is
    // walked.
    contacts.ForEachOverlapOf(record.handle, [&](HandleId partner) { held.push_back(partner); });
    for (HandleId partner : held) {
      const bool stillOverlaps = std::any_of(partners.begin(), partners.end(), [&](int p) {
        return colliders[static_cast<std::size_t>(p)].handle == partner;
      });
      if (!stillOverlaps) contacts.ClearOverlap(record.handle, partner);
    }
  }
}


}  // namespace engine
