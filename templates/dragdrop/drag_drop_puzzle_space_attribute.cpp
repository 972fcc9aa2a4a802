/*
 * Prepares a space for play by hiding the completed look of both images and loading its turn
 * countdown. Items later read and lower its counts to decide whether a drop is accepted and
 * whether the space is full.
 */
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace DragDropPuzzle {

engine::FieldList<DragDropPuzzleSpaceAttribute> DragDropPuzzleSpaceAttribute::ContentFields() {
  using S = DragDropPuzzleSpaceAttribute;
  return {{"maxItem", &S::maxItem, "items that fill the space"},
          {"order", &S::order, "its turn: 1 open from the start, 2 once one space of the stage is full, and so on"}};
}

void DragDropPuzzleSpaceAttribute::OnStart() {
  for (const char* image : {"FrontImage", "BackImage"}) {
    const engine::Ref<engine::SceneObject> part = Object().FindChild(image);
    if (!part) throw engine::MissingReferenceError("space '" + Object().Path() + "' has no child \"" + image + "\"");
    part->ChildAt(0).GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  }
  // The countdown works on a copy, so the configured order keeps its value; maxItem has no copy
  // and is itself counted down.
  m_orderNumber = order;
}

}  // namespace DragDropPuzzle
