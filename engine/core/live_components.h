#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/component_lists.h"

namespace engine {

/// A read of one of the world's component lists (`World::Live<T>()`): the live components of type
/// T at the moment of the read, in hierarchy order. The read stays as it was while it is kept,
/// whatever changes meanwhile; the components in it are not destroyed before the end of the frame,
/// so a caller that may change liveness while it walks checks `IsLive()` on each.
template <class T>
class LiveComponents {
 public:
  using Entry = ComponentLists::Entry;

  class Iterator {
   public:
    explicit Iterator(const Entry* at) : m_at(at) {}
    T& operator*() const { return *static_cast<T*>(m_at->typed); }
    T* operator->() const { return static_cast<T*>(m_at->typed); }
    Iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const Iterator& other) const { return m_at == other.m_at; }
    bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

   private:
    const Entry* m_at;
  };

  explicit LiveComponents(ComponentLists::Items items) : m_items(std::move(items)) {}

  Iterator begin() const { return Iterator(m_items->data()); }
  Iterator end() const { return Iterator(m_items->data() + m_items->size()); }
  std::size_t size() const { return m_items->size(); }
  bool empty() const { return m_items->empty(); }
  T& operator[](std::size_t index) const { return *static_cast<T*>((*m_items)[index].typed); }
  /// The component that is the index-th entry (for T an interface, the component implementing it).
  Component& ComponentAt(std::size_t index) const { return *(*m_items)[index].component; }

 private:
  ComponentLists::Items m_items;
};

}  // namespace engine
