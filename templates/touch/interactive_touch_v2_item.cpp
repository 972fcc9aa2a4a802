/*
 * Turns a press into changes of the game manager's state. OnStart collects the item's own parts
 * and the manager; each click then locks the button, reports the item and its value, and treats a
 * wrong item by the manager's rule flags. The win check comes last, because it judges what the
 * earlier calls have changed.
 */
#include "templates/touch/interactive_touch_v2_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/touch/interactive_touch_v2_game_manager.h"

namespace IntTouchV2 {

engine::FieldList<InteractiveTouchV2Item> InteractiveTouchV2Item::ContentFields() {
  return {{"isCorrectItem", &InteractiveTouchV2Item::isCorrectItem, "the item is a right answer"},
          {"value", &InteractiveTouchV2Item::value, "what the item adds to the counter"}};
}

void InteractiveTouchV2Item::OnStart() {
  itemButton = GetComponent<engine::Button>();
  itemAudio = GetComponent<engine::AudioSource>();
  itemParticle = GetComponent<engine::ParticleSystem>();
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManagerScript = manager ? manager->GetComponent<InteractiveTouchV2GameManager>() : engine::Ref<InteractiveTouchV2GameManager>();
  const engine::Ref<InteractiveTouchV2Item> self(this);
  itemButton->AddListener([self] {
    if (self) self->itemOnClick();
  });
}

void InteractiveTouchV2Item::itemOnClick() {
  InteractiveTouchV2GameManager& manager = *gameManagerScript;
  // A press on the way to the next stage would reopen a won stage.
  if (manager.IsAdvancePending()) return;
  // Locked before anything is counted, so one item is not counted twice; the wrong-item branch
  // below may unlock it again.
  itemButton->SetInteractable(false);
  manager.UpdateTouchCounter(Object());
  manager.UpdateCounter(value);
  itemParticle->Emit(particleAmount);
  itemAudio->Play();
  if (!isCorrectItem) {
    if (!manager.winByCounter) manager.SetStageAssestmentToFalse();
    if (manager.isResetWhenWrong) {
      manager.ResetAllConditions();
    } else if (!manager.winByMaxTouch) {
      // With neither the reset nor the touch limit in force, a wrong item may be tried again, so
      // it is unlocked and leaves the touched list.
      itemButton->SetInteractable(true);
      manager.RemoveItemFromTouchedItem(Object());
    }
    if (!manager.winByMaxTouch && !manager.winByCounter) manager.AddFalseCount();
  }
  manager.checkWinConditions();
}

}  // namespace IntTouchV2
