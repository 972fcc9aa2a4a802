#pragma once

#include <memory>

#include "engine/core/component.h"

namespace DragAndDrop {

/// Makes its object follow the pointer while it is dragged: the object's own position lands under
/// the pointer (no grab offset), at z = 0.
class DragAndDropEvent : public engine::Component {
 public:

 protected:
  void OnPointerDrag(const engine::PointerEvent& event) override;
};

}  // namespace DragAndDrop
