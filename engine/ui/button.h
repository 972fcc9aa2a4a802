#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A control that runs its press listeners when it is clicked (pressed and released on it)
/// while pressable: first the authored `onClick` calls, then the listeners code added, in the
/// order added (see `ListenerList`). A click while not pressable does nothing.
class Button : public Selectable {
 public:
  std::vector<PersistentCall> onClick;  // authored listeners

  /// Adds a press listener after the others; adding the same code again makes it run twice.
  ListenerList::Id AddListener(ListenerList::Listener listener) { return m_listeners.AddListener(std::move(listener)); }
  void RemoveListener(ListenerList::Id id) { m_listeners.RemoveListener(id); }
  /// Removes every listener code added; the authored ones stay.
  void RemoveAllListeners() { m_listeners.RemoveAllListeners(); }
  int CodeListenerCount() const { return m_listeners.CodeListenerCount(); }

  /// A press as the pointer makes it: runs the listeners when pressable.
  void Press();

  UiEvent HandledUiEvents() const override { return Selectable::HandledUiEvents() | UiEvent::Click; }
  const MethodTable& Methods() const override;

  static FieldList<Button> ContentFields();

 protected:
  void OnPointerClick(const PointerEvent& event) override;

 private:
  ListenerList m_listeners;
};

}  // namespace engine
