/*
 * Keeps a column's stored height and the look of its segments in step. Start numbers the segments
 * from 1 in the order the child search returns them, then sets the start state. A pressed segment
 * passes its number back as the new height, and the game manager compares or resets that height.
 */
#include "templates/touch/interactive_touch_bars_column.h"

#include "engine/core/scene_object.h"

namespace IntTouchBars {

engine::FieldList<InteractiveTouchBarsColumn> InteractiveTouchBarsColumn::ContentFields() {
  using C = InteractiveTouchBarsColumn;
  return {{"isFilled", &C::isFilled, "a given example: starts and resets at its correct height"},
          {"correctValue", &C::correctValue, "the correct height, in segments"},
          {"currentValue", &C::currentValue, "the height now"}};
}

void InteractiveTouchBarsColumn::OnStart() {
  barItems.clear();
  int order = 0;
  for (const auto& segment : Object().GetComponentsInChildren<InteractiveTouchBarsItem>()) {
    segment->order = ++order;
    barItems.push_back(segment);
  }
  ResetColumn();
}

void InteractiveTouchBarsColumn::ResetColumn() {
  if (isFilled) {
    ActivateBar(correctValue);
    return;
  }
  for (const auto& segment : barItems) segment->DeactivateBar();
  currentValue = 0;
}

void InteractiveTouchBarsColumn::ActivateBar(int order) {
  currentValue = order;
  for (const auto& segment : barItems) {
    // Numbers rise along the list, so the first segment above the height ends the work: height 2
    // lights segments 1 and 2 and stops at 3.
    if (segment->order > order) break;
    segment->ActivateBar();
  }
}

void InteractiveTouchBarsColumn::DeactivateBar(int order) {
  currentValue = order;
  if (order == 0) {
    if (!barItems.empty()) barItems.front()->DeactivateBar();
    return;
  }
  for (const auto& segment : barItems) {
    if (segment->order > order) segment->DeactivateBar();
  }
}

}  // namespace IntTouchBars
