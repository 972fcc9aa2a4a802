/*
 * Runs the listeners of one UI event in two passes. Calls written in content are resolved by
 * method name on each invocation, so they follow whatever components the target has at that
 * moment; listeners added by code are then called from their stored functions. Each pass works
 * from its own snapshot and ends once the owner is gone, because a listener may change the very
 * lists it is run from.
 */
#include "engine/ui/listener_list.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/world.h"

namespace engine {

namespace {

void RunAuthored(Component& owner, const std::string& eventName, const PersistentCall& call) {
  World& world = owner.GetWorld();
  const std::string where = eventName + " on '" + owner.Object().Path() + "'";
  if (!call.target) {
    world.Log().Error("ui: " + where + ": listener '" + call.method + "' has no target object");
    return;
  }
  SceneObject& target = *call.target;
  // The first component that has the method takes the call and the search ends, so a second one of
  // the same class is not called.
  for (int i = 0; i < target.ComponentCount(); ++i) {
    Component& component = target.ComponentAt(i);
    if (!call.component.empty() && component.TypeName() != call.component) continue;
    if (const MethodTable::Method* method = component.Methods().Find(call.method)) {
      Dispatch(component, call.method, [&] { (*method)(component, call.argument); });
      return;
    }
  }
  world.Log().Error("ui: " + where + ": no component" + (call.component.empty() ? "" : " " + call.component) +
                    " on '" + target.Path() + "' has a method '" + call.method + "'");
}

}  // namespace

// The id counter is kept, so an id handed out before the assignment cannot match a listener added
// after it.
ListenerList& ListenerList::operator=(const ListenerList&) {
  m_listeners.clear();
  return *this;
}

ListenerList::Id ListenerList::AddListener(Listener listener) {
  const Id id = m_nextId++;
  m_listeners.push_back({id, std::move(listener)});
  return id;
}

void ListenerList::RemoveListener(Id id) {
  m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; }),
                    m_listeners.end());
}

void ListenerList::RemoveAllListeners() { m_listeners.clear(); }

void ListenerList::Invoke(Component& owner, const std::string& eventName, const std::vector<PersistentCall>& authored) {
  const Ref<Component> self(owner);
  // Copied because a call may change or free the vector behind the reference.
  const std::vector<PersistentCall> calls = authored;
  for (const PersistentCall& call : calls) {
    if (!self) return;
    RunAuthored(owner, eventName, call);
  }
  // Ids rather than iterators: adding or removing a listener during the loop would invalidate
  // those.
  std::vector<Id> ids;
  ids.reserve(m_listeners.size());
  for (const Entry& entry : m_listeners) ids.push_back(entry.id);
  for (Id id : ids) {
    // A listener may destroy the owner's object, but that takes effect at the end of the frame;
    // it may also remove listeners, which are then skipped.
    if (!self) return;
    const auto found =
        std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
    if (found == m_listeners.end()) continue;
    // The copy keeps the function alive if the listener removes itself while running.
    const Listener listener = found->listener;
    Dispatch(owner, eventName, [&] { listener(); });
  }
}

}  // namespace engine
