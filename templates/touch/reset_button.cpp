/*
 * Passes a press of the on-screen button on to the touch game manager, whose ResetItems does the
 * actual work. OnStart looks the manager up once by the object name "GameManager".
 */
#include "templates/touch/reset_button.h"

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"

namespace resetButton {

void ResetButton::OnStart() {
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManagerScript = manager ? manager->GetComponent<IntTouchV2::InteractiveTouchV2GameManager>()
                              : engine::Ref<IntTouchV2::InteractiveTouchV2GameManager>();
  image = GetComponent<engine::Image>();
  button = GetComponent<engine::Button>();
  const engine::Ref<ResetButton> self(this);
  // The reference is tested at each press, so an empty one makes the click do nothing.
  button->AddListener([self] {
    if (self) self->resetButtonOnClick();
  });
}

void ResetButton::resetButtonOnClick() {
  GetWorld().Log().Info("Reset");
  gameManagerScript->ResetItems();
}

}  // namespace resetButton
