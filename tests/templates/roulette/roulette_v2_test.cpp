/*
 * Plays roulette v2 in a world built in code, where letting go of a wheel is what judges it.
 * RouletteV2Game builds the stages, and its Spin helper imitates one turn: a press, items passing
 * through the window, and a release. The press picks the wheel that accepts items, the contacts
 * set its current item, and the frame after the release gives the verdict. The tests follow a game
 * through two stages to its stored result, then look at locking and at contacts on a wheel that
 * was not pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log_stream.h"
#include "engine/core/pointer_event.h"
#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/stage_attribute.h"
#include "templates/roulette/roulette_v2_game_manager.h"
#include "templates/roulette/roulette_v2_item.h"
#include "templates/roulette/roulette_v2_logic.h"
#include "tests/templates/roulette/roulette_world.h"

namespace {

using roulette::RouletteV2Logic;

// One wheel as a test describes it: correct must name one of items for the wheel to be winnable,
// and lock stays off unless a test sets it.
struct WheelLayout {
  std::string name;
  std::vector<std::string> items;
  std::string correct;
  bool lock = false;
};

// A roulette v2 game built in code; window contacts go through the engine's hook entry points and
// the pointer through the headless driver.
struct RouletteV2Game : roulette_test::RouletteWorld {
  engine::InputDriver pointer{world};

  explicit RouletteV2Game(const std::vector<std::vector<WheelLayout>>& stages) {
    // The callback runs for a stage under construction, and index picks that stage's row of
    // layouts.
    Build<roulette::RouletteV2GameManager>(stages.size(), [&](engine::SceneObject&, engine::SceneObject& wheels,
                                                              std::size_t index) {
      for (const WheelLayout& layout : stages[index]) AddWheel(wheels, layout);
    });
  }

  void AddWheel(engine::SceneObject& wheels, const WheelLayout& layout) {
    engine::SceneObject& wheel = world.CreateObject(layout.name, &wheels);
    wheel.AddComponent<engine::ScrollView>();
    auto& logic = wheel.AddComponent<RouletteV2Logic>();
    logic.correctItem = layout.correct;
    logic.isAnswerCorrectLock = layout.lock;
    world.CreateObject("Border", &wheel).AddComponent<engine::Image>();
    // The items need this nesting of wheel, ViewArea, Content and item; Item() below looks them up
    // by the same path.
    engine::SceneObject& content = world.CreateObject("Content", &world.CreateObject("ViewArea", &wheel));
    for (const std::string& name : layout.items) {
      engine::SceneObject& item = world.CreateObject(name, &content);
      item.AddComponent<engine::Image>();
      item.AddComponent<engine::CanvasGroup>();
      item.AddComponent<roulette::RouletteV2Item>();
    }
  }

  roulette::RouletteV2GameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<roulette::RouletteV2GameManager>();
  }
  engine::SceneObject& Stage() { return *Manager().ActiveStage(); }
  // Searches only the active stage, so two stages can both have a wheel named A without a clash.
  engine::SceneObject& Wheel(const std::string& name) { return *Stage().FindChild("RouletteItems")->FindChild(name); }
  RouletteV2Logic& Logic(const std::string& wheel) { return *Wheel(wheel).GetComponent<RouletteV2Logic>(); }
  engine::SceneObject& Item(const std::string& wheel, const std::string& name) {
    return *Wheel(wheel).FindPath("ViewArea/Content/" + name);
  }

  /// Presses `wheel`, drags its strip so that each of `passing` enters and leaves the window in turn
  /// (the last stays), and lets go.
  void Spin(const std::string& wheel, const std::vector<std::string>& passing) {
    // The driver supplies the pointer state and the hook supplies the event on the wheel. Both are
    // needed, as the driver's press at this point does not say which wheel was meant.
    pointer.Press(engine::InputPoint::OnScreen({10, 10}));
    world.Step();
    engine::Hooks::PointerDown(Logic(wheel), engine::PointerEvent{});
    for (std::size_t i = 0; i < passing.size(); ++i) {
      // The previous item leaves before the next one enters. For cat, dog the calls are begin cat,
      // end cat, begin dog, so dog is left as the current item. An empty list makes no contact.
      if (i > 0) engine::Hooks::ContactEnd(Logic(wheel), Item(wheel, passing[i - 1]));
      engine::Hooks::ContactBegin(Logic(wheel), Item(wheel, passing[i]));
    }
    pointer.Release();
    // The release takes effect in this frame, so results can be read as soon as Spin returns.
    world.Step();
  }
  // Takes the source's position among the stage's audio sources: 2 plays for a right answer, 3 for
  // a wrong one.
  bool Playing(int source) { return Stage().GetComponents<engine::AudioSource>()[static_cast<std::size_t>(source)]->IsPlaying(); }
};

// Stage 1 needs A and B to be right together. A is solved first and keeps its state while B goes
// through an empty turn, a wrong item and the right one, which then wins the stage.
TEST(RouletteV2, EachReleaseJudgesTheWheelAndAllRightWinsTheStage) {
  RouletteV2Game game({{{"A", {"cat", "dog"}, "dog"}, {"B", {"sun", "moon"}, "moon"}}, {{"A", {"one", "two"}, "two"}}});
  roulette::RouletteV2GameManager& manager = game.Manager();
  EXPECT_EQ(game.world.Preferences().GetString("templateType"), "roulette_v3");

  game.Spin("A", {"cat", "dog"});  // the item that entered last is judged: right
  EXPECT_TRUE(game.Playing(2));
  EXPECT_TRUE(game.Logic("A").isCorrectAnswer);
  EXPECT_FLOAT_EQ(game.Item("A", "dog").GetComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(game.Item("A", "cat").GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
  EXPECT_FALSE(manager.winStage);

  // Lets the right sound from A run out; otherwise the check for silence after the empty turn
  // would fail.
  game.Seconds(1);
  game.Spin("B", {});  // nothing entered a window: the press cleared every current item
  EXPECT_FALSE(game.Playing(2) || game.Playing(3));
  EXPECT_EQ(manager.falseAnswerCount, 0);

  game.Spin("B", {"sun"});
  EXPECT_TRUE(game.Playing(3));
  EXPECT_EQ(manager.falseAnswerCount, 1);

  game.Seconds(1);
  game.Spin("B", {"sun", "moon"});
  EXPECT_TRUE(manager.winStage);
  EXPECT_FALSE(game.Wheel("A").GetComponent<engine::ScrollView>()->IsEnabled());
  EXPECT_FALSE(game.Wheel("B").GetComponent<engine::ScrollView>()->IsEnabled());
  game.Spin("A", {"cat"});  // ignored while the winner sound plays
  EXPECT_EQ(manager.falseAnswerCount, 1);

  game.Seconds(1);
  EXPECT_EQ(game.Stage().name, "Stage2");
  game.Spin("A", {"two"});
  game.Seconds(1);
  EXPECT_TRUE(game.world.IsQuitRequested());
  // Stage 1 had one wrong answer and is stored as not understood; stage 2 was solved at the first
  // try and is stored as understood.
  EXPECT_EQ(game.world.Preferences().GetString("gameAssestment"),
            R"({"templateType":"roulette_v3","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":false},)"
            R"({"stageNum":2,"isUnderstand":true}]})");
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

// With the lock on, a right answer switches off the wheel's scrolling, its border and the images
// of the other items, and leaves the right item visible. With it off, everything stays enabled.
TEST(RouletteV2, ARightWheelLocksOnlyWhenAskedTo) {
  struct Row {
    const char* name;
    bool lock;
  };
  for (const Row row : {Row{"locking", true}, Row{"not locking", false}}) {
    SCOPED_TRACE(row.name);
    // B stays unsolved so that a right A does not win the stage, which would make the later turn
    // of A be ignored.
    RouletteV2Game game({{{"A", {"cat", "dog"}, "dog", row.lock}, {"B", {"sun", "moon"}, "moon"}}});
    game.Spin("A", {"dog"});
    EXPECT_EQ(game.Wheel("A").GetComponent<engine::ScrollView>()->IsEnabled(), !row.lock);
    EXPECT_EQ(game.Wheel("A").FindChild("Border")->GetComponent<engine::Image>()->IsEnabled(), !row.lock);
    EXPECT_EQ(game.Item("A", "cat").GetComponent<engine::Image>()->IsEnabled(), !row.lock);
    EXPECT_TRUE(game.Item("A", "dog").GetComponent<engine::Image>()->IsEnabled());
    game.Seconds(1);
    // The rest turns the wheel again, which only makes sense for one that was not locked.
    if (row.lock) continue;
    game.Spin("A", {"dog", "cat"});  // turned on to a wrong item: wrong again
    EXPECT_FALSE(game.Logic("A").isCorrectAnswer);
    EXPECT_EQ(game.Manager().falseAnswerCount, 1);
    EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
  }
}

// A is pressed last, so the contact on B must be ignored even though moon is B's right item: no
// current item is set and its alpha stays at the dimmed 0.3.
TEST(RouletteV2, OnlyTheWheelPressedLastTakesItemsEnteringItsWindow) {
  RouletteV2Game game({{{"A", {"cat", "dog"}, "dog"}, {"B", {"sun", "moon"}, "moon"}}});
  game.Spin("A", {});
  engine::Hooks::ContactBegin(game.Logic("B"), game.Item("B", "moon"));
  EXPECT_FALSE(game.Logic("B").currentActiveItem);
  EXPECT_FLOAT_EQ(game.Item("B", "moon").GetComponent<engine::CanvasGroup>()->alpha, 0.3f);
}

}  // namespace
