/*
 * Turns pointer events on one segment into height changes of its column. The segment never changes
 * its own state on input: it calls the column with its number, and the column switches this and
 * the other segments on or off. Press and held enter share one path, while emptying the column has
 * two special cases at the bottom segment.
 */
#include "templates/touch/interactive_touch_bars_item.h"

#include "engine/core/access_modes.h"
#include "engine/core/pointer_event.h"
#include "engine/core/scene_object.h"
#include "templates/touch/interactive_touch_bars_column.h"

namespace IntTouchBars {

engine::FieldList<InteractiveTouchBarsItem> InteractiveTouchBarsItem::ContentFields() {
  using I = InteractiveTouchBarsItem;
  return {{"image", &I::image, "the segment's picture"},
          {"activeSprite", &I::activeSprite, "its look when on"},
          {"inactiveSprite", &I::inactiveSprite, "its look when off"}};
}

engine::UiEvent InteractiveTouchBarsItem::HandledUiEvents() const {
  return engine::UiEvent::Down | engine::UiEvent::Enter | engine::UiEvent::Exit;
}

void InteractiveTouchBarsItem::OnStart() {
  const engine::Ref<engine::SceneObject> parent = Object().Parent();
  // Kept as a plain Component because the header only forward-declares the column type; Column()
  // casts it back and gives null when the parent has no column.
  barColumn = parent ? engine::Ref<engine::Component>(parent->GetComponent<InteractiveTouchBarsColumn>().Get())
                     : engine::Ref<engine::Component>();
  clickSound = GetComponent<engine::AudioSource>();
}

InteractiveTouchBarsColumn* InteractiveTouchBarsItem::Column() const {
  return dynamic_cast<InteractiveTouchBarsColumn*>(barColumn.Get());
}

void InteractiveTouchBarsItem::ActivateBar() {
  isActive = true;
  image->sprite = activeSprite;
}

void InteractiveTouchBarsItem::DeactivateBar() {
  isActive = false;
  image->sprite = inactiveSprite;
}

void InteractiveTouchBarsItem::SetColumnHere() {
  InteractiveTouchBarsColumn* column = Column();
  if (!column) return;
  // With the column at 3, segment 5 is off and raises it to 5, while segment 2 is on and lowers it
  // to 2. Pressing segment 2 again leaves it at 2, so this path never goes below 1.
  if (isActive) {
    column->DeactivateBar(order);
  } else {
    column->ActivateBar(order);
  }
  PlayClick();
}

void InteractiveTouchBarsItem::OnPointerDown(const engine::PointerEvent&) {
  InteractiveTouchBarsColumn* column = Column();
  // Without a slide out below the bottom, taps alone could never empty a column again.
  if (column && engine::AccessModes::Of(GetWorld()).tapTap && order == 1 && isActive && column->currentValue == 1) {
    column->DeactivateBar(0);
    PlayClick();
    return;
  }
  SetColumnHere();
}

void InteractiveTouchBarsItem::OnPointerEnter(const engine::PointerEvent& event) {
  // A pointer that merely hovers changes nothing; a held one sets the height at each segment it
  // enters.
  if (event.isHeld) SetColumnHere();
}

void InteractiveTouchBarsItem::OnPointerExit(const engine::PointerEvent& event) {
  // Sliding out below the bottom segment empties the column.
  if (!event.isHeld || order != 1 || !isActive) return;
  InteractiveTouchBarsColumn* column = Column();
  if (!column) return;
  column->DeactivateBar(0);
  PlayClick();
}

void InteractiveTouchBarsItem::PlayClick() {
  // The click is optional: without an audio source or a clip the height still changes, silently.
  if (clickSound && clickSound->clip) clickSound->Play();
}

}  // namespace IntTouchBars
