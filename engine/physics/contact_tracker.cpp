/*
 * Gathers touch changes between pairs of colliders and turns them into begin, stay and end hooks
 * on both objects. Solver touches and overlaps are recorded on a pair and only queue it as
 * changed; `Deliver` then compares the pair's state with what was last reported and notifies.
 * Pairs live in one vector, and the key index, the per-collider lists and the change list all
 * refer to them by position. A removed pair therefore keeps its slot until `Compact` rewrites all
 * of these together.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/dispatcher.h"
#include "engine/core/scene_object.h"

namespace engine {

bool ContactTracker::IsBeingDestroyed(const SceneObject& object) {
  // Destroying an object marks only that object; its subtree goes with it.
  for (const SceneObject* o = &object; o; o = o->Parent().Get()) {
    if (o->IsDestroyPending()) return true;
  }
  return false;
}

// The same key for either order: indices 3 and 7 give 7 in the high half and 3 in the low half.
// Only the handle's index counts.
std::uint64_t ContactTracker::KeyOf(HandleId a, HandleId b) {
  const std::uint64_t low = std::min(a.index, b.index);
  const std::uint64_t high = std::max(a.index, b.index);
  return (high << 32) | low;
}

ContactTracker::Pair* ContactTracker::Find(HandleId a, HandleId b) {
  const auto it = m_index.find(KeyOf(a, b));
  return it == m_index.end() ? nullptr : &m_pairs[it->second];
}

ContactTracker::Pair& ContactTracker::FindOrAdd(HandleId a, const SceneObject& objectA, HandleId b,
                                                const SceneObject& objectB) {
  // The size before the push is the position the new pair will get. A known pair keeps the order
  // of `a` and `b` it was first added with.
  const auto [it, added] = m_index.try_emplace(KeyOf(a, b), m_pairs.size());
  if (added) {
    Pair pair;
    pair.a = a;
    pair.b = b;
    pair.objectA = Ref<SceneObject>(objectA);
    pair.objectB = Ref<SceneObject>(objectB);
    m_pairs.push_back(std::move(pair));
    m_byCollider[a.index].push_back(it->second);
    m_byCollider[b.index].push_back(it->second);
  }
  return m_pairs[it->second];
}

// Queues a pair at most once per round. `Deliver` raises `m_round` before it runs hooks, so a
// change made by a hook is queued for the next round.
void ContactTracker::MarkChanged(Pair& pair) {
  if (pair.changedAt == m_round) return;
  pair.changedAt = m_round;
  m_changed.push_back(static_cast<std::size_t>(&pair - m_pairs.data()));
}

// Marks the slot dead without moving other pairs and sends no hook; telling the objects is up to
// the caller.
void ContactTracker::Remove(std::size_t index) {
  Pair& pair = m_pairs[index];
  if (!pair.alive) return;
  if (pair.reported) --m_touching;
  pair.alive = false;
  pair.reported = false;
  m_index.erase(KeyOf(pair.a, pair.b));
  Unlink(pair.a, index);
  Unlink(pair.b, index);
  ++m_dead;
}

void ContactTracker::Unlink(HandleId collider, std::size_t index) {
  const auto it = m_byCollider.find(collider.index);
  if (it == m_byCollider.end()) return;
  std::vector<std::size_t>& pairs = it->second;
  const auto at = std::find(pairs.begin(), pairs.end(), index);
  if (at != pairs.end()) {
    *at = pairs.back();
    pairs.pop_back();
  }
  if (pairs.empty()) m_byCollider.erase(it);
}

// Returns a copy, because callers remove pairs while looping and `Remove` edits the stored list.
std::vector<std::size_t> ContactTracker::PairsOf(HandleId collider) const {
  const auto it = m_byCollider.find(collider.index);
  return it == m_byCollider.end() ? std::vector<std::size_t>{} : it->second;
}

// Closes the gaps left by dead pairs. With pair 1 of 0, 1, 2 dead, `moved` is 0, SIZE_MAX, 1.
void ContactTracker::Compact() {
  std::vector<std::size_t> moved(m_pairs.size(), SIZE_MAX);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    if (!m_pairs[i].alive) continue;
    moved[i] = kept;
    if (kept != i) m_pairs[kept] = std::move(m_pairs[i]);
    m_index[KeyOf(m_pairs[kept].a, m_pairs[kept].b)] = kept;
    ++kept;
  }
  m_pairs.resize(kept);
  for (auto& [collider, pairs] : m_byCollider) {
    // `Remove` has already unlinked dead pairs, so no index here maps to SIZE_MAX.
    for (std::size_t& index : pairs) index = moved[index];
  }
  std::size_t changedKept = 0;
  for (std::size_t index : m_changed) {
    if (moved[index] != SIZE_MAX) m_changed[changedKept++] = moved[index];
  }
  m_changed.resize(changedKept);
  m_dead = 0;
}

void ContactTracker::AddSolverTouch(HandleId a, const SceneObject& objectA, HandleId b, const SceneObject& objectB,
                                    int delta) {
  // Only a new touch may create a pair; an end for an unknown pair is ignored.
  Pair* pair = delta > 0 ? &FindOrAdd(a, objectA, b, objectB) : Find(a, b);
  if (!pair) return;
  // The floor of 0 covers ends that arrive after `ClearSolverTouches` has already zeroed the
  // count.
  pair->solver = std::max(0, pair->solver + delta);
  MarkChanged(*pair);
}

void ContactTracker::SetOverlap(HandleId a, const SceneObject& objectA, HandleId b, const SceneObject& objectB) {
  Pair& pair = FindOrAdd(a, objectA, b, objectB);
  if (pair.overlap) return;
  pair.overlap = true;
  MarkChanged(pair);
}

void ContactTracker::ClearOverlap(HandleId a, HandleId b) {
  Pair* pair = Find(a, b);
  if (!pair || !pair->overlap) return;
  pair->overlap = false;
  MarkChanged(*pair);
}

// Overlaps are left alone, so a pair that still overlaps goes on touching.
void ContactTracker::ClearSolverTouches(HandleId collider) {
  const auto it = m_byCollider.find(collider.index);
  if (it == m_byCollider.end()) return;
  for (std::size_t index : it->second) {
    Pair& pair = m_pairs[index];
    if (pair.solver == 0) continue;
    pair.solver = 0;
    MarkChanged(pair);
  }
}

// Runs one round: all ends, then begins, then stays for pairs begun in earlier rounds. Returns
// whether there was anything to notify.
bool ContactTracker::Deliver() {
  // Done before positions are collected below, since compacting would shift them. 33 dead of 65
  // slots compacts, 33 of 66 does not.
  if (m_dead > 32 && m_dead * 2 > m_pairs.size()) Compact();
  const std::uint64_t round = m_round++;
  m_ended.clear();
  m_begun.clear();
  for (std::size_t index : m_changed) {
    Pair& pair = m_pairs[index];
    if (!pair.alive) continue;
    // Only the state now counts. A touch that began and ended since the last round is removed
    // without a hook; one that ended and began again stays reported and gets a stay.
    const bool touching = pair.solver > 0 || pair.overlap;
    if (touching && !pair.reported) {
      pair.reported = true;
      pair.beganAt = round;
      ++m_touching;
      m_begun.push_back(index);
    } else if (!touching) {
      // The objects are copied out because the pair is removed next.
      if (pair.reported) m_ended.push_back({pair.objectA, pair.objectB});
      Remove(index);
    }
  }
  m_changed.clear();

  // Hooks may end pairs (a collider disabled) or queue changes for the next round, but never add
  // pairs, so indices stay valid while they run.
  bool notified = !m_ended.empty();
  for (const Ended& ended : m_ended) Notify(Kind::End, ended.objectA, ended.objectB, false);
  for (std::size_t index : m_begun) {
    const Pair& pair = m_pairs[index];
    // An earlier hook of this round may have ended the pair.
    if (!pair.alive || pair.beganAt != round) continue;
    const Ref<SceneObject> a = pair.objectA, b = pair.objectB;
    notified = true;
    Notify(Kind::Begin, a, b, false);
  }
  if (m_touching == 0) return notified;
  const std::size_t count = m_pairs.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Pair& pair = m_pairs[i];
    if (!pair.alive || !pair.reported || pair.beganAt == round) continue;
    const Ref<SceneObject> a = pair.objectA, b = pair.objectB;
    notified = true;
    Notify(Kind::Stay, a, b, false);
  }
  return notified;
}

void ContactTracker::EndAllOf(HandleId collider) {
  std::vector<Ended> ended;
  // All pairs are removed before the first hook runs, so hooks already find this collider touching
  // nothing.
  for (std::size_t index : PairsOf(collider)) {
    const Pair& pair = m_pairs[index];
    if (pair.reported) ended.push_back({pair.objectA, pair.objectB});
    Remove(index);
  }
  for (const Ended& end : ended) Notify(Kind::End, end.objectA, end.objectB, true);
}

// Drops the pairs without telling either object.
void ContactTracker::ForgetAllOf(HandleId collider) {
  for (std::size_t index : PairsOf(collider)) Remove(index);
}

bool ContactTracker::IsTouching(HandleId a, HandleId b) const {
  const auto it = m_index.find(KeyOf(a, b));
  return it != m_index.end() && m_pairs[it->second].reported;
}

int ContactTracker::TouchingCount() const { return m_touching; }

void ContactTracker::Notify(Kind kind, const Ref<SceneObject>& a, const Ref<SceneObject>& b, bool skipDestroyPending) {
  using ContactHook = void (*)(Component&, SceneObject&);
  // Indexed by the value of `Kind`, so the order must follow its enumerators.
  static constexpr ContactHook kHooks[] = {Hooks::ContactBegin, Hooks::ContactStay, Hooks::ContactEnd};
  const ContactHook hook = kHooks[static_cast<int>(kind)];
  auto deliver = [&](const Ref<SceneObject>& selfRef, const Ref<SceneObject>& otherRef) {
    // Objects are only deleted at the end of the frame, after every hook of its destroy pass, so
    // resolving once per side is enough; the active flag is read again since hooks may change it.
    SceneObject* self = selfRef.Get();
    SceneObject* other = otherRef.Get();
    // Each side is checked on its own: an inactive object gets no hook, but the other side may
    // still hear of it.
    if (!self || !other || !self->ActiveInHierarchy()) return;
    if (skipDestroyPending && IsBeingDestroyed(*self)) return;
    // The count is read again on each pass, since a hook may change the components.
    for (int i = 0; i < self->ComponentCount(); ++i) {
      Component& component = self->ComponentAt(i);
      hook(component, *other);
    }
  };
  deliver(a, b);
  deliver(b, a);
}

}  // namespace engine
