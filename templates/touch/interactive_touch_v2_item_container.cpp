/*
 * Keeps a record of a stage's items so that their buttons can be put back as they were at the
 * start. OnStart fills allItems from the direct children, and ResetItems and CorrectItemCount work
 * from that list, not from the children. Children added later are therefore not covered until the
 * list is built again.
 */
#include "templates/touch/interactive_touch_v2_item_container.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "templates/touch/interactive_touch_v2_item.h"

namespace IntTouchV2 {

engine::FieldList<InteractiveTouchV2ItemContainer> InteractiveTouchV2ItemContainer::ContentFields() {
  return {{"checkerAudio", &InteractiveTouchV2ItemContainer::checkerAudio, "played when the counter overshoots"},
          {"counterAnswerValue", &InteractiveTouchV2ItemContainer::counterAnswerValue, "the counter target"},
          {"itemMaxTouch", &InteractiveTouchV2ItemContainer::itemMaxTouch, "presses of the maximum-touches rule"},
          {"time", &InteractiveTouchV2ItemContainer::time, "the stage's countdown, seconds"},
          {"scrollableAnswers", &InteractiveTouchV2ItemContainer::scrollableAnswers, "the item list may scroll"}};
}

void InteractiveTouchV2ItemContainer::GetAllChildrenItems() {
  allItems.clear();
  for (const auto& child : Object().Children()) {
    const engine::Ref<engine::Button> button = child->GetComponent<engine::Button>();
    // The sprite state is stored by value, so later changes to the button do not reach the record.
    allItems.push_back({child, button ? button->spriteState : engine::SpriteState{}});
  }
}

void InteractiveTouchV2ItemContainer::ResetItems() {
  for (const Item& record : allItems) {
    engine::Button& button = *record.item->GetComponent<engine::Button>();
    // InteractiveTouchWTItem swaps its button's sprite set when selected, so unlocking alone would
    // leave the old look in place.
    button.SetSpriteState(record.buttonStartSpriteState);
    button.SetInteractable(true);
  }
}

void InteractiveTouchV2ItemContainer::InitiateScrollview() {
  if (scrollableAnswers) return;
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  // In the path "ItemContainer/ViewArea/Items" this component sits on "Items", so the grandparent
  // is "ItemContainer", which holds the ScrollView.
  const engine::Ref<engine::SceneObject> grandparent = parent ? parent->Parent() : engine::Ref<engine::SceneObject>();
  if (!grandparent) return;
  if (const engine::Ref<engine::ScrollView> scroll = grandparent->GetComponent<engine::ScrollView>()) {
    scroll->horizontal = false;
    scroll->vertical = false;
    scroll->StopMovement();
  }
  if (const engine::Ref<engine::SceneObject> scrollbar = grandparent->FindChild("Scrollbar")) scrollbar->SetActive(false);
}

int InteractiveTouchV2ItemContainer::CorrectItemCount() const {
  int count = 0;
  // Reads InteractiveTouchV2Item, so it suits lists of that item type and not the
  // InteractiveTouchWTItem lists that share this container. Before OnStart the result is 0.
  for (const Item& record : allItems) {
    if (record.item->GetComponent<InteractiveTouchV2Item>()->isCorrectItem) ++count;
  }
  return count;
}

}  // namespace IntTouchV2
