/*
 * Handles a press on a wrong item, which is chosen only for a while. Choose turns the collider off
 * and the routine's Restore turns it on again after the delay, so the item takes no second press
 * while its sound plays.
 */
#include "templates/touch/response_wrong.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "templates/touch/game_manager_interactive_touch.h"

namespace IntTouch {

void ResponseWrong::OnStart() {
  pictures.Take(Object());
  objectFalseSound = GetComponent<engine::AudioSource>();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? engine::Ref<engine::Component>(manager->GetComponent<GameManagerInteractiveTouch>().Get())
                        : engine::Ref<engine::Component>();
  // Kept from before the first press, since Choose enlarges the chosen picture and Restore needs
  // the starting scale.
  m_itemActiveSize = pictures.itemActivated->GetTransform().LocalScale();
}

void ResponseWrong::OnPointerPress(const engine::PointerEvent&) {
  auto& manager = dynamic_cast<GameManagerInteractiveTouch&>(*gameManager);
  pictures.Choose();
  if (!objectFalseSound || !objectFalseSound->clip) {
    StartRoutine(ActivateInitialState(0));
    return;
  }
  objectFalseSound->Stop();
  objectFalseSound->loop = false;
  objectFalseSound->Play();
  StartRoutine(ActivateInitialState(objectFalseSound->ClipLength()));
  manager.ReloadSelectedItem();
  manager.AddFalseCount();
}

engine::Routine ResponseWrong::ActivateInitialState(double delay) {
  co_await engine::WaitSeconds(delay);
  // Restore flips the pictures from their present state, so one Restore must follow each Choose.
  pictures.Restore(m_itemActiveSize);
}

}  // namespace IntTouch
