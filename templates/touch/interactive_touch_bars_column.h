#pragma once

#include <memory>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "templates/touch/interactive_touch_bars_item.h"

namespace IntTouchBars {

/// One column of a bar chart: its segments, bottom first, and its height. A filled column is a
/// given example: it starts, and resets, at its correct height.
class InteractiveTouchBarsColumn : public engine::Component {
 public:
  std::vector<engine::Ref<InteractiveTouchBarsItem>> barItems;
  bool isFilled = false;
  int correctValue = 0;
  int currentValue = 0;

  static engine::FieldList<InteractiveTouchBarsColumn> ContentFields();

  /// Height `order`: the segments from the bottom up to `order` on; those above stay as they are.
  void ActivateBar(int order);
  /// Height `order`: the segments above it off; for 0, only the bottom segment goes off.
  void DeactivateBar(int order);
  /// The start state: the correct height when filled, else every segment off and height 0.
  void ResetColumn();
  bool CheckCorrect() const { return currentValue == correctValue; }

 protected:
  void OnStart() override;
};

}  // namespace IntTouchBars
