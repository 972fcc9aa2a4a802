/*
 * Gives each requested type a list index, which is also its bit in the 64-bit masks. A component
 * class is tested against the lists once and its mask cached; liveness changes then mark lists
 * stale by that mask. A rebuild fixes its set of stale lists at the start, fills them from the
 * components handed to Add, and clears their stale bits at the end.
 */
#include "engine/core/component_lists.h"

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine_errors.h"

namespace engine {

std::size_t ComponentLists::ListOf(std::type_index type, Cast cast) {
  if (const auto found = m_byType.find(type); found != m_byType.end()) return found->second;
  if (m_lists.size() == 64) throw EngineStateError("more than 64 kinds of component lists");
  const std::size_t index = m_lists.size();
  m_lists.push_back({cast});
  m_byType.emplace(type, index);
  // The masks known so far lack the new list.
  m_masks.clear();
  m_stale |= std::uint64_t{1} << index;
  return index;
}

std::uint64_t ComponentLists::MaskOf(Component& component) {
  const std::type_index type(typeid(component));
  if (const auto found = m_masks.find(type); found != m_masks.end()) return found->second;
  // A type test per list, once per component class.
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < m_lists.size(); ++i) {
    if (m_lists[i].cast(component)) mask |= std::uint64_t{1} << i;
  }
  m_masks.emplace(type, mask);
  return mask;
}

bool ComponentLists::IsOf(std::size_t list, Component& component) { return (MaskOf(component) >> list) & 1u; }

void ComponentLists::BeginRebuild() {
  // Reordered sets all 64 stale bits, so they are cut to the lists that exist: with three lists
  // the used mask is 7.
  m_rebuilding = m_stale & UsedMask();
  for (std::size_t i = 0; i < m_lists.size(); ++i) {
    if (!((m_rebuilding >> i) & 1u)) continue;
    List& list = m_lists[i];
    // Someone still reads the old one; it stays as it was for them.
    if (list.items.use_count() > 1) {
      list.items = std::make_shared<std::vector<Entry>>();
    } else {
      list.items->clear();
    }
  }
}

void ComponentLists::Add(Component& component) {
  // The shift keeps bit 0 in step with i: a mask of binary 101 appends to lists 0 and 2, then
  // stops.
  std::uint64_t mask = MaskOf(component) & m_rebuilding;
  for (std::size_t i = 0; mask != 0; ++i, mask >>= 1) {
    if (mask & 1u) m_lists[i].items->push_back({m_lists[i].cast(component), &component});
  }
}

void ComponentLists::EndRebuild() {
  // A list first asked for during the walk is not in this set, so it stays stale for the next
  // rebuild.
  m_stale &= ~m_rebuilding;
  m_rebuilding = 0;
}

}  // namespace engine
