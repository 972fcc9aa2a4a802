/*
 * Closes the selection of a stage and hands it to the manager for judging. The items append
 * themselves to clickedItems, this class walks the list on a press, and the manager reads it and
 * clears it on a reset.
 */
#include "templates/touch/interactive_touch_wt_answer_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/touch/interactive_touch_wt_game_manager.h"
#include "templates/touch/interactive_touch_wt_item.h"

namespace intTouch_wt {

void InteractiveTouchWTAnswerButton::OnStart() {
  button = GetComponent<engine::Button>();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? engine::Ref<engine::Component>(manager->GetComponent<InteractiveTouchWTGameManager>().Get())
                        : engine::Ref<engine::Component>();
  const engine::Ref<InteractiveTouchWTAnswerButton> self(this);
  button->AddListener([self] {
    if (self) self->AnswerButtonOnClick();
  });
}

void InteractiveTouchWTAnswerButton::AnswerButtonOnClick() {
  auto& manager = dynamic_cast<InteractiveTouchWTGameManager&>(*gameManager);
  for (const auto& item : clickedItems) item->GetComponent<InteractiveTouchWTItem>()->ItemOnAnswer();
  // Stays locked until the manager's ResetStage unlocks it, so one selection is judged once.
  button->SetInteractable(false);
  manager.CheckWinConditions();
}

}  // namespace intTouch_wt
