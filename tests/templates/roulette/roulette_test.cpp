/*
 * Plays the first roulette game in a world built in code and checks what closing a wheel does.
 * RouletteGame creates the manager, the stages and their wheels, runs one frame, and then lets a
 * test open and close the current wheel and step time forward. Closing is judged only in a frame
 * in which the pointer was released, so the tests go through OpenAndClose when they want a
 * verdict. A log handler gathers exceptions and counts the game over message, which lets a test
 * notice errors raised inside a frame. The tests cover snapping, the endless strip, wrong answers
 * and stage changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "templates/roulette/roulette_game_manager.h"
#include "templates/roulette/roulette_logic.h"
#include "templates/roulette/roulette_stage_attribute.h"

namespace {

using roulette::RouletteLogic;

// The snap distances derive from this height: 100 / 2.5 = 40 for an immediate snap and 100 / 1.2 =
// about 83.3 for the pull.
constexpr float kMarkerHeight = 100;

// A roulette game built in code: stages of one wheel each, the win marker at the wheel's origin,
// each strip item placed `offset` below the marker (negative: above).
struct RouletteGame {
  // Must be declared before pointer, which is constructed from it; members are initialised in
  // declaration order.
  engine::World world{Options()};
  engine::InputDriver pointer{world};
  std::vector<std::string> exceptions;
  int gameOvers = 0;

  struct WheelLayout {
    std::string winValue;
    std::vector<std::pair<std::string, float>> items;  // name, offset below the marker
    float containerScale = 1;
    float wheelScale = 1;
  };

  // Builds the whole hierarchy before the first frame runs. RouletteLogic is added to a wheel
  // last, when the marker, strip, background and selector already exist, and winValue is set
  // before that frame.
  explicit RouletteGame(const std::vector<WheelLayout>& stages) {
    world.SetScreen({1920, 1080});
    // The handler captures this and writes to its members, so a RouletteGame must stay at its
    // address while the world can still log.
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Exception) exceptions.push_back(message);
      if (message == "GAME OVER") ++gameOvers;
    });
    const auto clip = std::make_shared<engine::AudioClip>("s.wav", "", 22050, 44100, 1);
    engine::SceneObject& game = world.CreateObject("Game");
    world.CreateObject("GameManager", &game).AddComponent<roulette::RouletteGameManager>();
    world.CreateObject("Background", &game);
    engine::SceneObject& root = world.CreateObject("Stage");
    for (std::size_t s = 0; s < stages.size(); ++s) {
      const WheelLayout& layout = stages[s];
      engine::SceneObject& stage = world.CreateObject("Stage" + std::to_string(s + 1), &root);
      auto& attribute = stage.AddComponent<roulette::RouletteStageAttribute>();
      attribute.correctSounds = {clip};
      attribute.wrongSounds = {clip};
      for (int i = 0; i < 4; ++i) stage.AddComponent<engine::AudioSource>().clip = clip;
      engine::SceneObject& container = world.CreateObject("RouletteContainer", &stage);
      container.transform.SetLocalScale({layout.containerScale, layout.containerScale, 1});
      engine::SceneObject& wheel = world.CreateObject("Wheel", &container);
      wheel.transform.SetLocalScale({layout.wheelScale, layout.wheelScale, 1});
      wheel.AddComponent<engine::RectTransform>().SetSizeDelta({120, 400});
      wheel.AddComponent<engine::ScrollView>();
      engine::SceneObject& marker = world.CreateObject("WinMarker", &wheel);
      marker.AddComponent<engine::RectTransform>().SetSizeDelta({120, kMarkerHeight});
      marker.AddComponent<engine::Image>();
      marker.AddComponent<engine::Button>();
      world.CreateObject("Look", &marker).AddComponent<engine::Image>();
      engine::SceneObject& strip = world.CreateObject("ItemContainer", &wheel);
      engine::SceneObject& center = world.CreateObject("ItemCenter", &strip);
      world.CreateObject("ItemTop", &strip).transform.SetPosition({0, 300, 0});
      world.CreateObject("ItemBottom", &strip).transform.SetPosition({0, -300, 0});
      // The sign is flipped because y grows upwards: an offset of 30 puts the item at y = -30,
      // below the marker, and -30 puts it at y = 30.
      for (const auto& [name, offset] : layout.items) {
        world.CreateObject(name, &center).transform.SetPosition({0, -offset, 0});
      }
      world.CreateObject("Background", &wheel);
      world.CreateObject("Selector", &wheel).AddComponent<engine::RectTransform>().SetSizeDelta({120, kMarkerHeight});
      wheel.AddComponent<RouletteLogic>().winValue = layout.winValue;
    }
    world.Step();
  }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.echoLog = false;
    return options;
  }

  roulette::RouletteGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<roulette::RouletteGameManager>();
  }
  // Looks the wheel up through the current stage on every call, so after a stage change the same
  // call yields the next stage's wheel. Don't keep the reference across a change.
  RouletteLogic& Wheel() {
    return *Manager().CurrentStage().FindPath("RouletteContainer/Wheel")->GetComponent<RouletteLogic>();
  }
  /// Opens the wheel, then closes it in a frame in which the pointer was lifted.
  void OpenAndClose() {
    Wheel().ShowRoullette();
    pointer.Press(engine::InputPoint::OnScreen({5, 5}));
    world.Step();
    // The release has to fall into the frame stepped just before the closing call. Without it the
    // wheel closes but nothing is judged.
    pointer.Release();
    world.Step();
    Wheel().ShowRoullette();
  }
  // Runs 60 frames for each second, with fractions of a frame cut off, so 0.1 gives 6 steps. It
  // stops early once the game has asked to quit.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !world.IsQuitRequested(); ++i) world.Step();
  }
};

// With both scales at 1 the limits are 40 and about 83.3, so 70 is pulled in and 90 is not. A
// container scale of 2 doubles the outer limit to about 166.7, which takes in 90; a wheel scale of
// 0.5 halves it to about 41.7, which leaves 45 outside.
TEST(Roulette, ClosingSnapsTheNearestItemWithThresholdsScaledByWheelAndContainer) {
  struct Row {
    const char* name;
    float offset;  // item below the marker
    float containerScale;
    float wheelScale;
    bool judged;
  };
  // Thresholds: h/2.5 snaps at once, up to h/1.2 pulls in first; times both scales (screen 1080).
  const Row rows[] = {
      {"within h/2.5 below", 30, 1, 1, true},
      {"within h/2.5 above", -30, 1, 1, true},
      {"between h/2.5 and h/1.2: pulled in, then judged", 70, 1, 1, true},
      {"beyond h/1.2", 90, 1, 1, false},
      {"beyond h/1.2 unscaled, within it in a container of scale 2", 90, 2, 1, true},
      {"within h/1.2 unscaled, beyond it on a wheel scaled to 0.5", 45, 1, 0.5f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The answer differs from the item's name in case and surrounding spaces, so a judged row also
    // shows that the comparison ignores both.
    RouletteGame game({{" answer ", {{"Answer", row.offset}}, row.containerScale, row.wheelScale}});
    engine::SceneObject& item = *game.Manager().CurrentStage().FindPath("RouletteContainer/Wheel/ItemContainer/ItemCenter/Answer");
    game.OpenAndClose();
    EXPECT_EQ(game.Wheel().hasWon, row.judged);
    if (row.judged) {
      EXPECT_NEAR(item.transform.Position().y, game.Wheel().winMarker->transform.Position().y, 1e-3);
    }
    // Holds for the unjudged rows too: an item out of reach is no answer at all, not a wrong one.
    EXPECT_EQ(game.Manager().falseAnswerCount, 0);
    // front() is evaluated only when the expectation fails, which means the list has an element.
    EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
  }
}

// The groups start at 300, 0 and -300, and one group is moved by hand before a single frame.
// Moving the centre to 310 passes the top slot, so it lands at -300 and the bottom group moves up
// to 0. Moving it to -310 mirrors this: it lands at 300 and the top group drops to 0. At 200 it is
// still between the slots and stays there.
TEST(Roulette, AnOpenStripWrapsAroundEndlessly) {
  struct Row {
    const char* name;
    const char* moved;
    float to;
    float top, center, bottom;  // the groups' heights after one frame
  };
  const Row rows[] = {
      {"the centre group above the top slot comes round to the bottom", "ItemCenter", 310, 300, -300, 0},
      {"the centre group below the bottom slot comes round to the top", "ItemCenter", -310, 0, 300, -300},
      {"the bottom group above the top slot: every group back to its slot", "ItemBottom", 310, 300, 0, -300},
      {"inside the slots nothing moves", "ItemCenter", 200, 300, 200, -300},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RouletteGame game({{"a", {{"a", 0}}}});
    game.Wheel().ShowRoullette();  // open
    engine::SceneObject& strip = *game.Wheel().scrollItem;
    strip.FindChild(row.moved)->transform.SetPosition({0, row.to, 0});
    game.world.Step();
    EXPECT_FLOAT_EQ(strip.FindChild("ItemTop")->transform.Position().y, row.top);
    EXPECT_FLOAT_EQ(strip.FindChild("ItemCenter")->transform.Position().y, row.center);
    EXPECT_FLOAT_EQ(strip.FindChild("ItemBottom")->transform.Position().y, row.bottom);
  }
}

// The item lies 10 below the marker, well inside the limit of 40, so it snaps and is compared; dog
// is not cat, which makes one wrong answer. The first two calls open and close with no release and
// must leave the count at 0.
TEST(Roulette, AWrongItemCountsAndClosingWithoutAReleaseJudgesNothing) {
  RouletteGame game({{"cat", {{"dog", 10}}}, {"sun", {{"sun", 0}}}});
  game.Wheel().ShowRoullette();
  game.Wheel().ShowRoullette();  // no pointer released in this frame
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  EXPECT_TRUE(game.Wheel().selector->ActiveSelf());
  game.OpenAndClose();
  EXPECT_FALSE(game.Wheel().hasWon);
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
}

// After a win the stage change is pending while the sound plays. A second closing and a direct
// CheckWinStage in that time must not start another change, or the game would skip from stage 1 to
// stage 3.
TEST(Roulette, AStageChangeRacingASecondAllWonCheckHappensOnce) {
  RouletteGame game({{"a", {{"a", 0}}}, {"b", {{"b", 0}}}, {"c", {{"c", 0}}}});
  game.OpenAndClose();
  ASSERT_TRUE(game.Manager().IsStageChanging());
  game.OpenAndClose();  // pressed again during the winner sound: ignored
  game.Manager().CheckWinStage();
  game.Seconds(1);
  EXPECT_EQ(game.Manager().stageNumber, 2);
  EXPECT_EQ(game.Manager().CurrentStage().name, "Stage2");
  EXPECT_TRUE(game.Manager().CurrentStage().ActiveSelf());

  game.OpenAndClose();
  game.Seconds(1);
  game.OpenAndClose();  // the last stage: the game ends on the next frame, once
  game.Manager().CheckWinStage();
  // Six frames are enough here, since the last stage ends the game without waiting for a next one.
  // The extra check before it must not log a second game over.
  game.Seconds(0.1);
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_EQ(game.gameOvers, 1);
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
}

}  // namespace
