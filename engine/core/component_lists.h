#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// The world's lists of live components by type, so that a system visits only the components it
/// serves, without a walk over every object or a type test per component. A list is made the
/// first time its type is asked for and holds the live components of that type (a class or an
/// interface a component class implements) in hierarchy order: the active scene first, then the
/// persistent one; objects in depth-first order; an object's components in their order.
///
/// The world reports every change of liveness and every move in the hierarchy; a list so touched
/// is rebuilt, all stale lists in one walk, when it is next read. A list being read is never
/// changed under its reader: a rebuild while it is read makes a new one.
class ComponentLists {
 public:
  /// The typed pointer of a component of the list's type, or null when it is not one.
  using Cast = void* (*)(Component& component);
  /// A listed component and its typed pointer (which differs for an interface).
  struct Entry {
    void* typed;
    Component* component;
  };
  using Items = std::shared_ptr<const std::vector<Entry>>;

  /// The list of `type`, made empty and stale on first use. At most 64 lists.
  std::size_t ListOf(std::type_index type, Cast cast);
  /// Whether the component's class is of the list's type, live or not.
  bool IsOf(std::size_t list, Component& component);
  /// The list as it is; the caller rebuilds stale lists first.
  Items Read(std::size_t list) const { return m_lists[list].items; }
  bool IsStale(std::size_t list) const { return (m_stale >> list) & 1u; }

  /// The component became live or stopped being live.
  void Changed(Component& component) { m_stale |= MaskOf(component); }
  /// Objects moved in the hierarchy: every list may be out of order.
  void Reordered() { m_stale = ~std::uint64_t{0}; }

  /// Rebuilding the stale lists: `Begin`, then `Add` for every live component in hierarchy
  /// order, then `End`.
  bool HasStale() const { return (m_stale & UsedMask()) != 0; }
  void BeginRebuild();
  void Add(Component& component);
  void EndRebuild();

 private:
  struct List {
    Cast cast = nullptr;
    std::shared_ptr<std::vector<Entry>> items = std::make_shared<std::vector<Entry>>();
  };
  std::uint64_t MaskOf(Component& component);
  std::uint64_t UsedMask() const {
    return m_lists.size() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << m_lists.size()) - 1;
  }

  std::vector<List> m_lists;
  std::unordered_map<std::type_index, std::size_t> m_byType;
  std::unordered_map<std::type_index, std::uint64_t> m_masks;  // of component classes, for the lists made so far
  std::uint64_t m_stale = 0;
  std::uint64_t m_rebuilding = 0;
};

}  // namespace engine
