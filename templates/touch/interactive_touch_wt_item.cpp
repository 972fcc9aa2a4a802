/*
 * Lets an item be selected and later show its answer picture. OnStart prepares both looks from the
 * attributes, a press enters the item in the active stage's clickedItems, and the answer button
 * calls ItemOnAnswer. Going back is not done here: the container's ResetItems restores the sprite
 * set and unlocks the button.
 */
#include "templates/touch/interactive_touch_wt_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "templates/touch/interactive_touch_wt_game_manager.h"

namespace intTouch_wt {

engine::FieldList<InteractiveTouchWTItem> InteractiveTouchWTItem::ContentFields() {
  return {{"attributes", &InteractiveTouchWTItem::attributes, "an InteractiveTouchWTItemAttribute: pictures and correctness"}};
}

void InteractiveTouchWTItem::OnStart() {
  const engine::Ref<engine::SceneObject> manager = GetWorld().Find("GameManager");
  gameManager = manager ? engine::Ref<engine::Component>(manager->GetComponent<InteractiveTouchWTGameManager>().Get())
                        : engine::Ref<engine::Component>();
  itemButton = GetComponent<engine::Button>();
  InitializeButtonStates();
  const engine::Ref<InteractiveTouchWTItem> self(this);
  itemButton->AddListener([self] {
    if (self) self->ItemOnClick();
  });
}

void InteractiveTouchWTItem::InitializeButtonStates() {
  // A locked button shows its disabled sprite: the selected and the answered looks are sprite
  // sets whose disabled sprite is the picture to show.
  engine::SpriteState active;
  engine::SpriteState answer;
  if (attributes) {
    active.disabledSprite = attributes->activeImage;
    answer.disabledSprite = attributes->answerImage;
  }
  // Both keys are stored even without attributes, because ButtonState uses at(), which throws for
  // a key that is not in the map.
  buttonStates[active_key] = active;
  buttonStates[answer_key] = answer;
}

const engine::SpriteState& InteractiveTouchWTItem::ButtonState(const char* key) const { return buttonStates.at(key); }

void InteractiveTouchWTItem::ItemOnClick() {
  auto& manager = dynamic_cast<InteractiveTouchWTGameManager&>(*gameManager);
  // The answer button is taken from the manager at each press, so the item needs no reference of
  // its own to it.
  manager.answerButton->clickedItems.emplace_back(&Object());
  itemButton->SetSpriteState(ButtonState(active_key));
  // The lock makes the disabled sprite visible and also keeps the item from entering the list
  // twice.
  itemButton->SetInteractable(false);
  if (const auto audio = GetComponent<engine::AudioSource>()) audio->Play();
}

void InteractiveTouchWTItem::ItemOnAnswer() { itemButton->SetSpriteState(ButtonState(answer_key)); }

}  // namespace intTouch_wt
