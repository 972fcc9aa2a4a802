#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

/// A 400 x 400 view in the middle of the screen over a 2000-wide strip starting at its left edge.
struct ScrollWorld : testing::UiWorld {
  Image& viewImage = ImageElement("View", CanvasObject(), {0, 0}, {400, 400});
  ScrollView& view = viewImage.Object().AddComponent<ScrollView>();
  RectTransform& strip = MakeStrip();
  int moves = 0;

  ScrollWorld() {
    view.content = Ref<RectTransform>(strip);
    view.ValueChangedListeners().AddListener([this] { ++moves; });
  }
  RectTransform& MakeStrip() {
    Image& image = ImageElement("Strip", viewImage.Object(), {0, 0}, {2000, 400});
    RectTransform& rect = *image.Object().GetComponent<RectTransform>();
    rect.SetAnchorMin({0, 0.5f});
    rect.SetAnchorMax({0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    return rect;
  }
  void Fling(Vec2 by, int frames) {
    pointer.Press(InputPoint::OnScreen({640, 360}));
    pointer.Wait(1);
    pointer.Drag(InputPoint::OnScreen({640 + by.x, 360 + by.y}), frames);
    pointer.Release();
    pointer.Wait(1);
  }
  /// Frames until the content stops moving; -1 when it still moves after `limit`.
  int FramesUntilStill(int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
      const Vec2 before = strip.AnchoredPosition();
      world.Step();
      if (strip.AnchoredPosition() == before && view.Velocity() == Vec2{}) return frame;
    }
    return -1;
  }
};

TEST(ScrollView, AFlingMovesTheContentOnAndItStops) {
  ScrollWorld ui;
  ui.Fling({-200, 0}, 5);
  const float released = ui.strip.AnchoredPosition().x;
  EXPECT_LE(released, -150);
  EXPECT_LT(ui.view.Velocity().x, -500);

  EXPECT_GT(ui.FramesUntilStill(), 10);
  const float rest = ui.strip.AnchoredPosition().x;
  EXPECT_LT(rest, released - 100);  // inertia carried it on
  EXPECT_GE(rest, -1600);           // and the strip still covers the view
  EXPECT_FLOAT_EQ(ui.strip.AnchoredPosition().y, 0);
  EXPECT_GT(ui.moves, 5);
}

TEST(ScrollView, LockedAxesAndDisabledViewsDoNotMove) {
  struct Row {
    const char* name;
    void (*lock)(ScrollView&);
  };
  const Row rows[] = {
      {"horizontal off", [](ScrollView& v) { v.horizontal = false; }},
      {"scroll view disabled", [](ScrollView& v) { v.SetEnabled(false); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScrollWorld ui;
    row.lock(ui.view);
    ui.Fling({-200, 0}, 5);
    ui.FramesUntilStill();
    EXPECT_FLOAT_EQ(ui.strip.AnchoredPosition().x, 0);
    EXPECT_EQ(ui.moves, 0);
  }
}

TEST(ScrollView, ElasticContentSpringsBackInsideTheView) {
  ScrollWorld ui;
  ui.Fling({150, 0}, 5);  // pulls the strip's left edge into the view
  const float pulled = ui.strip.AnchoredPosition().x;
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 150);  // it follows less than the pointer
  EXPECT_GT(ui.FramesUntilStill(), 0);
  EXPECT_FLOAT_EQ(ui.strip.AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace engine
