/*
 * Drives one slider through its setters and then a tap, with a listener counting the reported
 * changes. The steps build on each other: the bounds, the value and the count carry over from one
 * to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

TEST(Slider, ValuesStayInRangeAndReportChanges) {
  testing::UiWorld ui;
  Image& track = ui.ImageElement("Bar", ui.CanvasObject(), {0, 0}, {400, 20});
  Slider& slider = track.Object().AddComponent<Slider>();
  int changes = 0;
  slider.ValueChangedListeners().AddListener([&] { ++changes; });

  slider.SetMaxValue(4);
  slider.SetValue(1.05f);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.05f / 4);
  slider.SetValue(1.05f);  // unchanged: no report
  EXPECT_EQ(changes, 1);

  slider.SetValue(9);
  EXPECT_FLOAT_EQ(slider.value, 4);
  slider.SetMaxValue(2);  // the value follows the bound
  EXPECT_FLOAT_EQ(slider.value, 2);
  slider.wholeNumbers = true;
  // 0.3 of the range 0 to 2 is 0.6, which rounds to 1.
  slider.SetNormalizedValue(0.3f);
  EXPECT_FLOAT_EQ(slider.value, 1);
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.value, 0);
  // The five reports are 1.05, 4, 2, 1 and 0; the repeated 1.05 adds none.
  EXPECT_EQ(changes, 5);

  slider.SetMinValue(2);  // an empty range
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);

  // A press three quarters along the bar.
  slider.SetMinValue(0);
  slider.SetMaxValue(1);
  slider.wholeNumbers = false;
  // The bar spans 440 to 840 on the screen, so 740 is 300 / 400 = 0.75 along. Whole numbers had to
  // be off, or this would be rounded.
  ui.Tap({740, 360});
  EXPECT_FLOAT_EQ(slider.value, 0.75f);
}

}  // namespace
}  // namespace engine
