/*
 * Converts each drag position to a world point and hands it to the object's RigidBody2D, which
 * must therefore be present.
 */
#include "templates/dragdrop/drag_and_drop_event_rigid_body.h"

#include "engine/core/pointer_event.h"
#include "engine/physics/rigid_body_2d.h"
#include "templates/dragdrop/pointer_world_point.h"

namespace DragAndDrop {

void DragAndDropEventRigidBody::OnPointerDrag(const engine::PointerEvent& event) {
  GetComponent<engine::RigidBody2D>()->MovePosition(PointerWorldPoint(GetWorld(), event.position));
}

}  // namespace DragAndDrop
