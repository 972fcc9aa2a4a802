#pragma once

#include <memory>

#include "engine/core/component.h"

namespace DragAndDrop {

/// Moves its object's 2D body to the pointer while it is dragged, as a physics move, so that
/// contacts are reported on the way.
class DragAndDropEventRigidBody : public engine::Component {
 public:

 protected:
  void OnPointerDrag(const engine::PointerEvent& event) override;
};

}  // namespace DragAndDrop
