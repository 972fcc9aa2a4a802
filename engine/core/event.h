#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of handlers raised together, in the order they were added; adding the same handler
/// twice makes it run twice. Raising calls a snapshot, so handlers may add or remove handlers.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Returns the id that removes this handler again.
  std::uint64_t Add(Handler handler) {
    m_handlers.push_back({m_nextId, std::move(handler)});
    return m_nextId++;
  }
  void Remove(std::uint64_t id) {
    std::erase_if(m_handlers, [id](const Entry& entry) { return entry.id == id; });
  }
  /// Calls every handler; nothing when there is none.
  void Raise(Args... args) const {
    const std::vector<Entry> snapshot = m_handlers;
    for (const Entry& entry : snapshot) entry.handler(args...);
  }
  bool IsEmpty() const { return m_handlers.empty(); }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  std::vector<Entry> m_handlers;
  std::uint64_t m_nextId = 1;
};

}  // namespace engine
