/*
 * Lets one answer box at a time be the chosen one. The boxes share the container's
 * currentlyActive: a press takes the highlight off the former choice, puts it on the pressed box
 * and records that box. InitializeSingleDialogBox has to run before the first press, since it
 * finds the container the press writes to.
 */
#include "templates/endquiz/end_quiz_player_dialog_box.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace endQuizBattle {

namespace {

void ShowHighlight(engine::SceneObject& box, bool shown) {
  const engine::Ref<engine::SceneObject> highlight = box.FindChild("ActiveImage");
  if (!highlight) return;
  // Showing also activates the object, because OnEnable may have deactivated it; hiding only turns
  // off the image.
  if (shown) highlight->SetActive(true);
  if (const engine::Ref<engine::Image> image = highlight->GetComponent<engine::Image>()) image->SetEnabled(shown);
}

}  // namespace

void EndQuizPlayerDialogBoxController::InitializePlayerDialogController() {
  if (engine::SceneObject* chosen = currentlyActive.Get()) ShowHighlight(*chosen, false);
  currentlyActive = nullptr;
}

void EndQuizPlayerDialogBoxController::OnEnable() {
  if (engine::SceneObject* chosen = currentlyActive.Get()) {
    if (chosen->GetComponent<engine::Image>()) {
      if (const engine::Ref<engine::SceneObject> highlight = chosen->FindChild("ActiveImage")) highlight->SetActive(false);
    }
  }
  currentlyActive = nullptr;
}

void EndQuizPlayerSingleDialogBox::InitializeSingleDialogBox() {
  activeImage = Object().FindChild("ActiveImage");
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  dialogController = parent ? parent->GetComponent<EndQuizPlayerDialogBoxController>() : nullptr;
  if (!dialogController) throw std::runtime_error("endquiz: the answer box " + Object().Path() + " is not in a box container");
}

void EndQuizPlayerSingleDialogBox::OnPointerDown(const engine::PointerEvent& event) {
  (void)event;
  AnswerOnClick();
}

void EndQuizPlayerSingleDialogBox::AnswerOnClick() {
  EndQuizPlayerDialogBoxController& controller = *dialogController;
  // The old highlight goes before the new one appears, so pressing the chosen box again leaves it
  // highlighted.
  if (engine::SceneObject* chosen = controller.currentlyActive.Get()) ShowHighlight(*chosen, false);
  ShowHighlight(Object(), true);
  controller.currentlyActive = Object();
}

}  // namespace endQuizBattle
