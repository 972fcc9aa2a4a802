#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

/// Which colliders touch, and the contact hooks that follow. A pair touches while the solver has
/// a touching contact between their shapes (pairs with a dynamic body; counted, since one collider
/// may be several shapes) or the overlap test finds them overlapping (pairs without one). Feeding
/// only records; `Deliver` turns what changed into hooks. Stays run in the order pairs were first seen.
class ContactTracker {
 public:
  /// A solver contact between shapes of the two colliders started (+1) or stopped (-1) touching.
  void AddSolverTouch(HandleId a, const SceneObject& objectA, HandleId b, const SceneObject& objectB, int delta);
  /// The overlap test finds the two colliders overlapping.
  void SetOverlap(HandleId a, const SceneObject& objectA, HandleId b, const SceneObject& objectB);
  /// The overlap test no longer finds the two colliders overlapping.
  void ClearOverlap(HandleId a, HandleId b);
  /// The collider's solver shapes were rebuilt: its solver touches are forgotten; the next step's
  /// solver contacts restore those that still hold, so a pair that goes on touching sees no end.
  void ClearSolverTouches(HandleId collider);
  /// Calls `visit(partner)` for every pair of `collider` that the overlap test holds touching.
  template <class Visit>
  void ForEachOverlapOf(HandleId collider, Visit&& visit) const;

  /// Turns the changes since the last call into hooks, after a step: first the contacts that
  /// ended, then those that began, then a stay for every pair that touched before and still does.
  /// False when there was no hook to call.
  bool Deliver();
  /// The collider stopped taking part: its contacts end now. The end hooks go to each object that
  /// is active and not being destroyed.
  void EndAllOf(HandleId collider);
  /// Drops the collider's contacts without hooks.
  void ForgetAllOf(HandleId collider);

  bool IsTouching(HandleId a, HandleId b) const;
  /// The object or one of its ancestors is to be destroyed at the end of the frame.
  static bool IsBeingDestroyed(const SceneObject& object);
  /// Pairs that have begun and not ended.
  int TouchingCount() const;

 private:
  enum class Kind { Begin, Stay, End };
  struct Pair {
    HandleId a;
    HandleId b;
    Ref<SceneObject> objectA;
    Ref<SceneObject> objectB;
    int solver = 0;
    bool overlap = false;
    bool reported = false;
    bool alive = true;
    std::uint64_t changedAt = 0;  // delivery round in which it was last queued as changed
    std::uint64_t beganAt = 0;    // delivery round of its begin
  };
  struct Ended {
    Ref<SceneObject> objectA;
    Ref<SceneObject> objectB;
  };

  static std::uint64_t KeyOf(HandleId a, HandleId b);
  Pair* Find(HandleId a, HandleId b);
  Pair& FindOrAdd(HandleId a, const SceneObject& objectA, HandleId b, const SceneObject& objectB);
  void MarkChanged(Pair& pair);
  void Remove(std::size_t index);
  void Unlink(HandleId collider, std::size_t index);
  /// Indices of the collider's live pairs, copied so that they may be removed while walked.
  std::vector<std::size_t> PairsOf(HandleId collider) const;
  void Compact();
  static void Notify(Kind kind, const Ref<SceneObject>& a, const Ref<SceneObject>& b, bool skipDestroyPending);

  std::vector<Pair> m_pairs;  // dead entries stay until the next compaction
  std::unordered_map<std::uint64_t, std::size_t> m_index;
  std::unordered_map<std::uint32_t, std::vector<std::size_t>> m_byCollider;  // live pairs of each collider
  std::vector<std::size_t> m_changed;
  std::vector<Ended> m_ended;  // scratch of `Deliver`
  std::vector<std::size_t> m_begun;
  std::size_t m_dead = 0;
  std::uint64_t m_round = 1;
  int m_touching = 0;
};

template <class Visit>
void ContactTracker::ForEachOverlapOf(HandleId collider, Visit&& visit) const {
  const auto it = m_byCollider.find(collider.index);
  if (it == m_byCollider.end()) return;
  for (std::size_t index : it->second) {
    const Pair& pair = m_pairs[index];
    if (pair.overlap) visit(pair.a == collider ? pair.b : pair.a);
  }
}

}  // namespace engine
