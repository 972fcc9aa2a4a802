/*
 * Sends pointer clicks and the bindable "Press" method down one path, which runs the listeners
 * only while the button can be pressed.
 */
#include "engine/ui/button.h"

namespace engine {

FieldList<Button> Button::ContentFields() { return {{"onClick", &Button::onClick, "listeners run on a press"}}; }

const MethodTable& Button::Methods() const {
  static const MethodTable table(Component::Methods(), {{"Press", MethodTable::Bind(&Button::Press)}});
  return table;
}

void Button::Press() {
  if (!IsPressable()) return;
  m_listeners.Invoke(*this, "onClick", onClick);
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine
