/*
 * Checks that writes to a rectangle take effect at the next frame and that layout looks only at
 * written elements. Panel builds a settled canvas with a badge hanging on a panel's top edge; a
 * test then writes through the setters, steps the world and reads the badge's position.
 * ElementsChecked is a running total, so the tests compare it before and after a step. The later
 * tests cover elements whose first writes happen in unusual ways: on a copy, or before the
 * component has an object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using testing::UiWorld;

/// A 400 x 200 panel in the canvas's centre with a badge stretched along its top edge, among
/// elements that nothing writes.
struct Panel {
  UiWorld ui;
  RectTransform* panel = nullptr;
  RectTransform* badge = nullptr;

  Panel() {
    SceneObject& panelObject = ui.Element("Panel", ui.CanvasObject(), {0, 0}, {400, 200});
    SceneObject& badgeObject = ui.Element("Badge", panelObject, {0, 0}, {0, 20});
    panel = panelObject.GetComponent<RectTransform>().Get();
    badge = badgeObject.GetComponent<RectTransform>().Get();
    // Anchored to both top corners, the badge is as wide as the panel, 400 + 0, and centred on its
    // top edge, at 360 + 200 / 2 = 460.
    badge->SetAnchorMin({0, 1});
    badge->SetAnchorMax({1, 1});
    // The fillers make a pass over all elements stand out in the count, where one written element
    // adds 1.
    for (int i = 0; i < 20; ++i) ui.Element("Filler" + std::to_string(i), ui.CanvasObject(), {0, 0}, {10, 10});
    for (int i = 0; i < 3; ++i) ui.world.Step();
  }
  Vec2 BadgeAt() const {
    const Vec3 at = badge->Object().transform.Position();
    return {at.x, at.y};
  }
};

TEST(UiSystem, EachSetterIsLaidOutAtTheNextFrameAndOnlyWrittenElementsAreLookedAt) {
  struct Row {
    const char* name;
    std::function<void(RectTransform& panel, RectTransform& badge)> write;
    Vec2 badgeAt;
    bool movesAtOnce = false;  // moves a transform, which has every element checked
  };
  const auto animate = [](RectTransform& rect, const char* property, float value) {
    rect.SetAnimatedValue(rect.AnimatedPropertyId(property), value);
  };
  // A panel 300 high has its top edge at 360 + 150 = 510; the panel's bottom edge is at 360 - 100
  // = 260. A pivot at the left end puts the badge's position at 640 - 200 = 440, without the badge
  // itself moving.
  const Row rows[] = {
      {"panel's size delta", [](RectTransform& p, RectTransform&) { p.SetSizeDelta({400, 300}); }, {640, 510}},
      {"panel's size", [](RectTransform& p, RectTransform&) { p.SetSize({400, 300}); }, {640, 510}},
      {"panel's height animated", [&](RectTransform& p, RectTransform&) { animate(p, "sizeDelta.y", 300); },
       {640, 510}},
      {"badge's anchors",
       [](RectTransform&, RectTransform& b) {
         b.SetAnchorMin({0, 0});
         b.SetAnchorMax({1, 0});
       },
       {640, 260}},
      {"badge's pivot", [](RectTransform&, RectTransform& b) { b.SetPivot({0, 0.5f}); }, {440, 460}},
      {"badge's anchored position", [](RectTransform&, RectTransform& b) { b.SetAnchoredPosition({10, 0}); },
       {650, 460}, true},
      {"badge's anchored position animated",
       [&](RectTransform&, RectTransform& b) { animate(b, "anchoredPosition.x", 10); }, {650, 460}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Panel t;
    const UiSystem& ui = UiSystem::Of(t.ui.world);
    ASSERT_EQ(t.BadgeAt(), (Vec2{640, 460}));
    const std::uint64_t settled = ui.ElementsChecked();
    // With nothing written, frames must add nothing to the count.
    for (int i = 0; i < 2; ++i) t.ui.world.Step();
    EXPECT_EQ(ui.ElementsChecked(), settled);

    row.write(*t.panel, *t.badge);
    row.write(*t.panel, *t.badge);  // written twice, looked at once
    t.ui.world.Step();
    EXPECT_EQ(t.BadgeAt(), row.badgeAt);
    // The panel's rows move the badge too, yet just the panel is counted.
    if (!row.movesAtOnce) {
      EXPECT_EQ(ui.ElementsChecked(), settled + 1);
    }
    const std::uint64_t after = ui.ElementsChecked();
    t.ui.world.Step();
    EXPECT_EQ(ui.ElementsChecked(), after);
    EXPECT_EQ(t.BadgeAt(), row.badgeAt);
  }
}

// A copy is not on the list its original waits in: its own writes must still be laid out.
TEST(UiSystem, ACopyOfAWrittenElementIsLaidOutForItsOwnWrites) {
  Panel t;
  // Leaves the badge waiting for layout, so that the copy is taken in just that state.
  t.badge->SetSizeDelta({0, 30});
  SceneObject& copy = t.ui.world.Instantiate(t.badge->Object(), &t.panel->Object());
  t.ui.world.Step();
  RectTransform& copyRect = *copy.GetComponent<RectTransform>();
  copyRect.SetAnchorMin({0, 0});
  copyRect.SetAnchorMax({1, 0});
  t.ui.world.Step();
  // The copy hangs on the bottom edge, while the original keeps its place on the top one.
  EXPECT_EQ(copy.transform.Position(), (Vec3{640, 260, 0}));
  EXPECT_EQ(t.BadgeAt(), (Vec2{640, 460}));
}

// Set up as content or a template's code would, before it has an object; laid out when it goes live.
TEST(UiSystem, ARectangleSetUpBeforeItIsAddedIsLaidOutWhenItGoesLive) {
  Panel t;
  auto made = std::make_unique<RectTransform>();
  made->SetAnchorMin({0, 0});
  made->SetAnchorMax({1, 0});
  made->SetSizeDelta({0, 20});
  SceneObject& late = t.ui.world.CreateObject("Late", &t.panel->Object());
  // Ownership passes to the object and made is null afterwards. The setters ran with no object to
  // lay out, so this step must pick up what they stored.
  late.AddComponent(std::move(made));
  t.ui.world.Step();
  EXPECT_EQ(late.transform.Position(), (Vec3{640, 260, 0}));
}

}  // namespace
}  // namespace engine
