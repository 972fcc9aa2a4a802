/*
 * Finds the stage's walker at start, then turns pointer down and up into one of its movement
 * flags, which the derived button picks.
 */
#include "templates/platformer/platformer_hold_button.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"

namespace platformer {

void PlatformerHoldButton::OnStart() {
  const engine::SceneObject& button = Object();
  const engine::Ref<engine::SceneObject> parent = button.Parent();
  // Each step passes an empty reference on, so a gap anywhere in the chain ends in the one error
  // below.
  const engine::Ref<engine::SceneObject> stage = parent ? parent->Parent() : engine::Ref<engine::SceneObject>();
  const engine::Ref<engine::SceneObject> items = stage ? stage->FindChild("PlatformerItems") : engine::Ref<engine::SceneObject>();
  controller = items ? items->GetComponent<PlatformerItemsController>() : engine::Ref<PlatformerItemsController>();
  if (!controller) {
    throw engine::MissingReferenceError("platformer: button " + button.Path() +
                                        " finds no PlatformerItemsController on \"PlatformerItems\" of the stage two levels up");
  }
}

// Moving returns a reference, so the assignment changes the controller itself.
void PlatformerHoldButton::OnPointerDown(const engine::PointerEvent&) { Moving(*controller) = true; }

void PlatformerHoldButton::OnPointerUp(const engine::PointerEvent&) { Moving(*controller) = false; }

}  // namespace platformer
