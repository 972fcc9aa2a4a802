// The bar-chart game: setting a column's height by presses and slides, the answer, the reset.
#include <gtest/gtest.h>

#include "engine/core/access_modes.h"
#include "engine/ui/button.h"
#include "templates/touch/interactive_touch_bars_contract.h"
#include "templates/touch/interactive_touch_bars_column.h"
#include "templates/touch/interactive_touch_bars_game_manager.h"
#include "tests/templates/touch/touch_contract.h"
#include "tests/templates/touch/touch_game.h"

namespace touch_test {
namespace {

// Checks a bar-chart game in which pressing or sliding over a column's segments sets its height
// and an answer button judges the heights. Layout and pointer share one formula: Column places the
// segment centres on the canvas and Segment turns the same order number into a screen point, so a
// change to one has to be made in the other. Answers go straight to the button component without
// the pointer. Columns are looked up through the active stage, so after a right answer the tests
// let the sounds play out before they use the next stage.
constexpr float kCentreX = 960;

/// A column of `segments` stacked segments of 100 canvas units, centred `x` units right of the
/// screen's centre; the stage canvas has a unit per pixel.
json Column(const std::string& name, float x, int segments, int correct, bool filled = false, int stage = 1) {
  std::vector<json> children;
  // `stage` has to be the number of the BarsStage that the column goes into, because it is part of
  // the image path: with 2, the first segment of Bar names Stage/Stage2/Bar/Bar_1, which is its
  // own element.
  for (int i = 1; i <= segments; ++i) {
    // Centres the stack on 0 with the first segment at the bottom: five segments get -200, -100,
    // 0, 100 and 200.
    const float y = -50.0f * static_cast<float>(segments + 1) + 100.0f * static_cast<float>(i);
    children.push_back(Element(name + "_" + std::to_string(i),
                               {Type("Image"), Audio("tap"),
                                Type("InteractiveTouchBarsItem",
                                     {{"image", "Stage/Stage" + std::to_string(stage) + "/" + name + "/" + name + "_" + std::to_string(i)},
                                      {"activeSprite", {{"path", "images/apple.png"}}},
                                      {"inactiveSprite", {{"path", "images/pear.png"}}}})},
                               {}, {{"anchoredPosition", {0, y}}, {"sizeDelta", {100, 100}}}));
  }
  return Element(name, {Type("InteractiveTouchBarsColumn", {{"correctValue", correct}, {"isFilled", filled}})}, children,
                 {{"anchoredPosition", {x, 0}}, {"sizeDelta", {100, 100 * segments}}});
}

json BarsStage(int number, const std::vector<json>& columns) {
  json stage = {{"name", "Stage" + std::to_string(number)}, {"components", StageSounds()}, {"children", json(columns)}};
  stage["components"].insert(stage["components"].begin(), Type("RectTransform"));
  return stage;
}

json BarsScene(const std::vector<json>& stages) {
  return Scene("InteractiveTouchBarsGameManager", json::object(), stages,
               {Element("AnswerButton", {Type("Image"), Type("Button")}, {}, {{"anchoredPosition", {0, -450}}})},
               {ProgressionBar()});
}

struct BarsGame : TouchGame {
  using TouchGame::TouchGame;
  // Looks below the active stage, so the same name gives another column once the stage has
  // changed, while a reference taken earlier still means the old one.
  IntTouchBars::InteractiveTouchBarsColumn& ColumnAt(const std::string& name) {
    return *At(Manager().ActiveStage()->name + "/" + name).GetComponent<IntTouchBars::InteractiveTouchBarsColumn>();
  }
  IntTouchBars::InteractiveTouchBarsGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<IntTouchBars::InteractiveTouchBarsGameManager>();
  }
  /// The screen point of segment `order` of a column of `segments` at x offset `x`.
  static engine::InputPoint Segment(int order, int segments = 5, float x = 0) {
    // With y growing upward, 540 is the middle of the 1080-pixel screen: of five segments the
    // first is at 340, the third at 540 and the fifth at 740. `segments` has to match the column,
    // or the point misses the wanted segment.
    return engine::InputPoint::OnScreen({kCentreX + x, 540 - 50.0f * static_cast<float>(segments + 1) + 100.0f * static_cast<float>(order)});
  }
  void PressAt(int order, int segments = 5, float x = 0) {
    pointer.Press(Segment(order, segments, x));
    Frames(1);
    pointer.Release();
    Frames(1);
  }
  std::vector<bool> Lit(const std::string& name) {
    std::vector<bool> lit;
    // The segments run from the bottom up, so {true, true, false} is a column of height 2.
    for (const auto& segment : ColumnAt(name).barItems) lit.push_back(segment->isActive);
    return lit;
  }
  void Answer() {
    world.Find("AnswerButton")->GetComponent<engine::Button>()->Press();
    Frames(1);
  }
};

TEST(TouchBars, AColumnOfFiveByPressesAndSlides) {
  BarsGame game(BarsScene({BarsStage(1, {Column("Bar", 0, 5, 2)})}));
  IntTouchBars::InteractiveTouchBarsColumn& bar = game.ColumnAt("Bar");
  ASSERT_EQ(bar.barItems.size(), 5u);
  game.PressAt(3);
  EXPECT_EQ(bar.currentValue, 3);
  EXPECT_EQ(game.Lit("Bar"), (std::vector<bool>{true, true, true, false, false}));
  game.PressAt(3);
  EXPECT_EQ(bar.currentValue, 3) << "pressing the top segment again keeps the height";
  EXPECT_EQ(game.Lit("Bar"), (std::vector<bool>{true, true, true, false, false}));
  // Pressed directly instead of through PressAt, which would release: the pointer has to stay down
  // for the drag that follows. The height already drops from 3 to 1 at the press.
  game.pointer.Press(game.Segment(1));
  game.Frames(1);
  EXPECT_EQ(bar.currentValue, 1);
  EXPECT_EQ(game.Lit("Bar"), (std::vector<bool>{true, false, false, false, false}));
  // The column covers y 290 to 790, so 100 lies under its lower edge, and sliding out there takes
  // the height from 1 to 0.
  game.pointer.Drag(engine::InputPoint::OnScreen({kCentreX, 100}), 3);  // out below the bottom
  game.pointer.Release();
  game.Frames(1);
  EXPECT_EQ(bar.currentValue, 0);
  EXPECT_EQ(game.Lit("Bar"), (std::vector<bool>{false, false, false, false, false}));

  // Up to four and back to two in one slide.
  game.pointer.Press(game.Segment(1));
  game.Frames(1);
  game.pointer.Drag(game.Segment(4), 3);
  // Read while the pointer is still down: the height follows the slide and does not wait for the
  // release.
  EXPECT_EQ(bar.currentValue, 4);
  game.pointer.Drag(game.Segment(2), 2);
  game.pointer.Release();
  game.Frames(1);
  EXPECT_EQ(bar.currentValue, 2);
  EXPECT_EQ(game.Lit("Bar"), (std::vector<bool>{true, true, false, false, false}));
  game.pointer.Move(game.Segment(5));  // a mouse passing over without a press changes nothing
  game.Frames(2);
  EXPECT_EQ(bar.currentValue, 2);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(TouchBars, UnderTapThenTapATapOnTheBottomSegmentOfAColumnAtOneEmptiesIt) {
  for (const bool tapTap : {true, false}) {
    SCOPED_TRACE(tapTap ? "tapTap" : "no access mode");
    BarsGame game(BarsScene({BarsStage(1, {Column("Bar", 0, 5, 2)})}));
    // The game has already started by now, so the mode has to be picked up later than the start
    // for the presses below to obey it.
    engine::AccessModes::Of(game.world).tapTap = tapTap;
    IntTouchBars::InteractiveTouchBarsColumn& bar = game.ColumnAt("Bar");
    game.PressAt(3);
    game.PressAt(1);
    EXPECT_EQ(bar.currentValue, 1) << "down to the bottom segment first";
    game.PressAt(1);
    EXPECT_EQ(bar.currentValue, tapTap ? 0 : 1);
    EXPECT_EQ(game.Lit("Bar"), (std::vector<bool>{!tapTap, false, false, false, false}));
    game.PressAt(1);
    EXPECT_EQ(bar.currentValue, 1) << "and up again";
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(TouchBars, AWrongAnswerCountsOnceAndPutsEveryColumnBackAFilledOneAtItsHeight) {
  BarsGame game(BarsScene({BarsStage(1, {Column("Given", -300, 5, 2, true), Column("Bar", 300, 5, 4)}),
                           BarsStage(2, {Column("Bar", 0, 3, 1, false, 2)})}));
  EXPECT_EQ(game.ColumnAt("Given").currentValue, 2);
  EXPECT_EQ(game.Lit("Given"), (std::vector<bool>{true, true, false, false, false}));
  // The offset 300 aims at Bar, whose correct height is 4, so 3 makes the answer wrong although
  // Given already stands at its correct 2.
  game.PressAt(3, 5, 300);
  game.Answer();
  game.Answer();  // a double tap: the button is locked until the wrong sound ends
  game.Seconds(1);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_EQ(game.ColumnAt("Bar").currentValue, 0);
  EXPECT_EQ(game.ColumnAt("Given").currentValue, 2);

  game.PressAt(4, 5, 300);
  game.Answer();
  game.Answer();
  game.Seconds(2);
  EXPECT_EQ(game.Manager().ActiveStage()->name, "Stage2");
  EXPECT_EQ(game.Manager().StageNumber(), 2) << "advanced once";
  // Stage1 had two columns, so a size of 1 shows that the list was filled anew and not added to.
  EXPECT_EQ(game.Manager().barColumns.size(), 1u);
  // With three segments the bottom one is at 540 - 200 + 100 = 440; the default of five would aim
  // at 340, under this shorter column.
  game.PressAt(1, 3);
  game.Answer();
  game.Seconds(2);
  EXPECT_TRUE(game.world.IsQuitRequested());
  // The object itself is still found; it is its Button component that is gone.
  EXPECT_FALSE(game.world.Find("AnswerButton")->GetComponent<engine::Button>()) << "its button goes with the game";
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(TouchBars, WithoutAnAnswerButtonTheStartFailsAtTheHook) {
  // Without the hud and the extra roots the progression bar is absent too, yet the answer button
  // is the one error expected.
  json scene = Scene("InteractiveTouchBarsGameManager", json::object(), {BarsStage(1, {Column("Bar", 0, 2, 1)})});
  BarsGame game(scene);
  game.Seconds(1);
  EXPECT_EQ(game.errors, std::vector<std::string>{"the bars game needs an object \"AnswerButton\" with a Button"});
}

TEST(TouchBarsContract, TheAnswerButtonSegmentsAndReachableHeightsAreChecked) {
  EXPECT_EQ(CheckWith(IntTouchBars::CheckInteractiveTouchBarsContract, BarsScene({BarsStage(1, {Column("Bar", 0, 3, 2)})})),
            std::vector<std::string>{});
  json tall = Column("Tall", 0, 2, 3);
  // Element puts RectTransform first, so component 3 is the InteractiveTouchBarsItem, and child 1
  // is Tall_2.
  tall["children"][1]["components"][3]["fields"].erase("inactiveSprite");
  const json scene = Scene("InteractiveTouchBarsGameManager", json::object(),
                           {BarsStage(1, {tall}), BarsStage(2, {}), BarsStage(3, {Element("Empty", {Type("InteractiveTouchBarsColumn")})})});
  const std::string at = "scenes/test.json: ";
  // The manager's issue comes first, then the stages in order, with a segment's issue ahead of its
  // column's. Empty gets the error about its segments but no second one about its height, and
  // Stage3 does have a column, so it is spared the warning that Stage2 gets.
  EXPECT_EQ(CheckWith(IntTouchBars::CheckInteractiveTouchBarsContract, scene),
            (std::vector<std::string>{
                "error: " + at + "Game/GameManager: the bars game needs an object \"AnswerButton\" with a Button",
                "error: " + at + "Stage/Stage1/Tall/Tall_2: needs both activeSprite and inactiveSprite",
                "warning: " + at + "Stage/Stage1/Tall: the correct height 3 is not one of its 2 segments, so the stage cannot be won",
                "warning: " + at + "Stage/Stage2: has no column, so the answer button wins it at once",
                "error: " + at + "Stage/Stage3/Empty: needs segments (InteractiveTouchBarsItem) as its children",
            }));
}

}  // namespace
}  // namespace touch_test
