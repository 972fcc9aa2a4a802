/*
 * Turns the pointer's position into a world point on each drag event and writes it straight to the
 * transform, bypassing physics.
 */
#include "templates/dragdrop/drag_and_drop_event.h"

#include "engine/core/pointer_event.h"
#include "engine/core/transform.h"
#include "templates/dragdrop/pointer_world_point.h"

namespace DragAndDrop {

void DragAndDropEvent::OnPointerDrag(const engine::PointerEvent& event) {
  const engine::Vec2 point = PointerWorldPoint(GetWorld(), event.position);
  GetTransform().SetPosition({point.x, point.y, 0});
}

}  // namespace DragAndDrop
