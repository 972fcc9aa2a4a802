#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class Component;

/// A listener written in content: a method, by name, of a component on `target`. With
/// `component` given only a component of that class counts; otherwise the first component of
/// the object whose methods have the name. `argument` is passed to methods that take one.
struct PersistentCall {
  Ref<SceneObject> target;
  std::string component;
  std::string method;
  std::string argument;

  static FieldList<PersistentCall> ContentFields() {
    return {{"target", &PersistentCall::target},
            {"component", &PersistentCall::component, "class name; empty: the first that has the method"},
            {"method", &PersistentCall::method},
            {"argument", &PersistentCall::argument}};
  }
};

/// The listeners that code added to one UI event (a button's press, a slider's change). Invoking
/// runs the event's authored calls in order, then the listeners added by code in the order they
/// were added; a listener added again runs again. Each call goes through the dispatcher on behalf of the
/// owning component, so a failing listener is logged and the others still run. Listeners added
/// while invoking run from the next invocation; removed ones that have not run yet are skipped.
///
/// A copy starts empty: listeners added by code belong to the original (they capture it).
class ListenerList {
 public:
  using Listener = std::function<void()>;
  using Id = std::uint64_t;

  ListenerList() = default;
  ListenerList(const ListenerList&) {}
  ListenerList& operator=(const ListenerList&);

  /// Adds a listener after the others; the id removes it again.
  Id AddListener(Listener listener);
  void RemoveListener(Id id);
  /// Removes every listener that code added; the authored calls stay.
  void RemoveAllListeners();
  /// Listeners added by code.
  int CodeListenerCount() const { return static_cast<int>(m_listeners.size()); }

  /// Runs `authored`, then the code listeners, on behalf of `owner`; `eventName` ("onClick")
  /// names the event in logs.
  void Invoke(Component& owner, const std::string& eventName, const std::vector<PersistentCall>& authored);

 private:
  struct Entry {
    Id id;
    Listener listener;
  };
  std::vector<Entry> m_listeners;
  Id m_nextId = 1;
};

}  // namespace engine
