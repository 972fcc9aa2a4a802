// How a touch v2 stage is won or answered wrong under each of its rules.
#include <gtest/gtest.h>

#include "tests/templates/touch/touch_v2_game.h"

namespace touch_test {
namespace {

// Three correct items with a wrong one between them. The wrong item has the value 0, so it would
// add nothing to a counter.
std::vector<json> Fruit() {
  return {V2Item("A", true, 1), V2Item("B", true, 1), V2Item("W", false, 0, "banana"), V2Item("C", true, 1)};
}

// Both stages get the same items and container fields. A test can thus tell by the stage name
// whether the game moved on, and tap the same item names again.
json TwoStages(const json& flags, const std::vector<json>& items, const json& container = json::object(),
               const std::vector<json>& hud = {}) {
  return Scene("InteractiveTouchV2GameManager", flags, {V2Stage(1, items, container), V2Stage(2, items, container)}, hud);
}

TEST(TouchV2Rules, TheDefaultRuleWantsEveryCorrectItemAndAWrongOneCountsOnceAndComesBack) {
  TouchV2Game game(TwoStages(json::object(), Fruit()));
  game.ButtonOf("A").Press();
  game.ButtonOf("A").Press();  // a double tap in one frame
  game.Frames(1);
  // The second press in the same frame must not add A again, or two presses on one item would
  // stand for two correct items.
  EXPECT_EQ(game.Manager().touchedItem.size(), 1u);
  EXPECT_FALSE(game.Pressable("A"));
  game.Tap("W");
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_FALSE(game.Understood(1));
  EXPECT_TRUE(game.Pressable("W")) << "a wrong item can be tapped again";
  game.Tap("B");
  // A and B are two of the three correct items, so the stage must still be open. The wrong tap on
  // W in between has not counted towards the three.
  EXPECT_EQ(game.StageName(), "Stage1");
  game.Tap("C");
  // The win is set in the frame of the deciding tap, but the stage changes once its sounds have
  // ended, which is why StageName is checked after the wait.
  EXPECT_TRUE(game.Manager().winStage);
  EXPECT_FALSE(game.Pressable("W")) << "a won stage is locked";
  game.AfterSounds();
  EXPECT_EQ(game.StageName(), "Stage2");
  EXPECT_TRUE(game.Manager().touchedItem.empty());
  // Stage 2 has not been played yet: a result counts as understood until a wrong answer marks it,
  // as happened to stage 1 above.
  EXPECT_TRUE(game.Understood(2));
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// With a reset on every wrong tap, the wrong item stays touched until the reset; it must not
// complete the set of correct items.
TEST(TouchV2Rules, AWrongTapNeverWinsWhenItResetsTheStage) {
  // There are two correct items here on purpose. After A and W two items are touched, so a rule
  // that compared just the number of touched items with the number of correct ones would see 2 ==
  // 2 and declare a win.
  TouchV2Game game(TwoStages({{"isResetWhenWrong", true}},
                             {V2Item("A", true, 1), V2Item("B", true, 1), V2Item("W", false, 0, "banana")}));
  game.Tap("A");
  game.Tap("W");
  EXPECT_FALSE(game.Manager().winStage);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_FALSE(game.Pressable("B")) << "locked until the wrong sound ends";
  game.AfterSounds();
  EXPECT_EQ(game.StageName(), "Stage1");
  EXPECT_TRUE(game.Pressable("A"));
  EXPECT_TRUE(game.Pressable("W"));
  EXPECT_TRUE(game.Manager().touchedItem.empty());
  // A has to be tapped again, because the reset emptied the touched items. This also shows that
  // the stage can still be won after a wrong tap.
  game.Tap("A");
  game.Tap("B");
  game.AfterSounds();
  EXPECT_EQ(game.StageName(), "Stage2");
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// The target is 10 in both parts. The first reaches it exactly, the second goes past it and shows
// when a wrong answer is counted, when the checker sound plays and when the stage is marked as not
// understood.
TEST(TouchV2Rules, TheCounterRuleWinsAtTheTargetAndCountsEveryPressAboveIt) {
  // Under the counter rule the items are marked correct, so that a pressed item stays pressed.
  const std::vector<json> items = {V2Item("Four", true, 4), V2Item("Six", true, 6), V2Item("Eight", true, 8),
                                   V2Item("Three", true, 3)};
  const json container = {{"counterAnswerValue", 10}};
  {
    SCOPED_TRACE("4 + 6");
    TouchV2Game game(TwoStages({{"winByCounter", true}}, items, container));
    game.Tap("Four");
    game.Tap("Six");
    EXPECT_TRUE(game.Manager().winStage);
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);
    EXPECT_TRUE(game.Understood(1));
    game.AfterSounds();
    EXPECT_EQ(game.StageName(), "Stage2");
  }
  {
    SCOPED_TRACE("4 + 8 overshoots");
    TouchV2Game game(TwoStages({{"winByCounter", true}}, items, container));
    // The sum runs 4, 12, 15, 21. The first press stays below the target and counts nothing, and
    // the three after it each add one wrong answer.
    game.Tap("Four");
    game.Tap("Eight");
    EXPECT_EQ(game.Manager().falseAnswerCount, 1);
    EXPECT_EQ(game.CountOf("checker"), 1);
    game.Tap("Three");
    EXPECT_EQ(game.Manager().falseAnswerCount, 2) << "every press above the target";
    // Overshooting alone does not mark the stage, since items are still left. The mark comes with
    // the last item, when the sum can no longer change.
    EXPECT_TRUE(game.Understood(1));
    game.Tap("Six");  // the last item: no checker sound, the stage is marked and reset
    EXPECT_EQ(game.Manager().falseAnswerCount, 3);
    EXPECT_EQ(game.CountOf("checker"), 2);
    EXPECT_FALSE(game.Understood(1));
    game.AfterSounds();
    // After the sounds the same stage is open again with its sum back at 0, so the earlier presses
    // do not carry over into the next try.
    EXPECT_EQ(game.Manager().ValueCounter(), 0);
    EXPECT_TRUE(game.Pressable("Four"));
    EXPECT_EQ(game.StageName(), "Stage1");
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

// The answer is judged when the second item is pressed, whatever the first one was. Any two of the
// three correct items are enough, so A and C win without B.
TEST(TouchV2Rules, MaximumTouchesOfTwo) {
  const std::vector<json> items = {V2Item("A", true), V2Item("B", true), V2Item("C", true), V2Item("W", false)};
  const json container = {{"itemMaxTouch", 2}};
  {
    SCOPED_TRACE("two correct");
    TouchV2Game game(TwoStages({{"winByMaxTouch", true}, {"isResetWhenWrong", true}}, items, container));
    // The scene asks for isResetWhenWrong, but the manager has switched it off by the time the
    // game starts. A reset at the first wrong tap would keep the player from reaching the second
    // touch.
    EXPECT_FALSE(game.Manager().isResetWhenWrong) << "off under the maximum-touches rule";
    game.Tap("A");
    game.Tap("C");
    EXPECT_TRUE(game.Manager().winStage);
    game.AfterSounds();
    EXPECT_EQ(game.StageName(), "Stage2");
  }
  {
    SCOPED_TRACE("a correct and a wrong one");
    TouchV2Game game(TwoStages({{"winByMaxTouch", true}}, items, container));
    // Marking and counting happen at different presses. The wrong first press marks the stage at
    // once but leaves the count at 0, and the press that reaches the limit of 2 raises it to 1,
    // even though that second item is correct.
    game.Tap("W");
    EXPECT_FALSE(game.Understood(1)) << "marked at the wrong press";
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);
    EXPECT_FALSE(game.Pressable("W")) << "not re-enabled by the press";
    game.Tap("A");
    EXPECT_EQ(game.Manager().falseAnswerCount, 1) << "counted at the second press";
    EXPECT_FALSE(game.Manager().winStage);
    game.AfterSounds();
    EXPECT_TRUE(game.Pressable("W"));
    EXPECT_EQ(game.Manager().TouchCount(), 0);
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

// Both directions play the same taps, 4 and then 6. Counting up shows 0, 4, 10, and counting down
// shows the rest to the target: 10, 6, 0.
TEST(TouchV2Rules, TheCounterLabelCountsUpOrDownFromTheTarget) {
  const std::vector<json> items = {V2Item("Four", true, 4), V2Item("Six", true, 6), V2Item("Eight", true, 8)};
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reverse" : "up");
    TouchV2Game game(TwoStages({{"winByCounter", true}, {"useCounterText", true}, {"useReverseCounter", reverse}}, items,
                               {{"counterAnswerValue", 10}}, {CounterText()}));
    EXPECT_EQ(game.Counter(), reverse ? "10" : "0");
    game.Tap("Four");
    EXPECT_EQ(game.Counter(), reverse ? "6" : "4");
    game.Tap("Six");
    EXPECT_EQ(game.Counter(), reverse ? "0" : "10");
    // The second tap reached the target, so after the wait the label belongs to stage 2 and shows
    // that stage's starting value.
    game.AfterSounds();
    EXPECT_EQ(game.Counter(), reverse ? "10" : "0") << "each stage starts over";
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace touch_test
