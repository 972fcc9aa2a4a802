// The first tapping game: right and wrong items, its own stage list, the winner board and the
// pointer picture.
#include <gtest/gtest.h>

#include "engine/core/preference_store.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/pointer_image.h"
#include "engine/render/sprite_renderer.h"
#include "templates/touch/game_manager_interactive_touch.h"
#include "templates/touch/interactive_touch_contract.h"
#include "tests/templates/touch/touch_contract.h"
#include "tests/templates/touch/touch_game.h"

namespace touch_test {
namespace {

// Plays a tapping game headless from small JSON scenes and checks how right and wrong items change
// the counts, the pictures and the stage. The builders nest: items go into a stage, stages into a
// scene, and the fixture loads that scene and runs two steps before a test body starts. Presses go
// through the pointer, and sounds need time to end, so the tests step the world between an action
// and its check. The last test runs the scene check on descriptions alone, without a game.
json Picture(const char* picture) { return Type("SpriteRenderer", {{"sprite", {{"path", std::string("images/") + picture + ".png"}}}}); }

/// An item at `x`: its picture, its chosen picture (first child), its sound, its response.
json TouchItem(const std::string& name, bool right, float x, const char* sound = "correct") {
  // A null `sound` makes Audio leave out the clip, so the item keeps its AudioSource but has
  // nothing to play. The picture has to stay component 0, where the contract test reaches for it.
  return {{"name", name},
          {"transform", {{"position", {x, 0}}}},
          {"components", {Picture(right ? "apple" : "banana"), Audio(sound), Type(right ? "ResponseCorrect" : "ResponseWrong")}},
          {"children", {{{"name", "Chosen"}, {"components", {Picture(right ? "apple_chosen" : "banana_chosen")}}}}}};
}

json TouchStage(const std::string& name, std::vector<json> right, std::vector<json> wrong) {
  return {{"name", name},
          {"tag", "Stage"},
          {"components", {Type("InteractiveTouchStageAttribute"), Audio("instruction1")}},
          {"children", {{{"name", "TrueContainer"}, {"children", json(right)}}, {{"name", "FalseContainer"}, {"children", json(wrong)}}}}};
}

json TouchScene(const std::vector<json>& stages, const json& flags = json::object()) {
  json scene = Scene("GameManagerInteractiveTouch", flags, stages, {}, {}, false);
  // Scene puts the camera at index 0, the event system at 1 and the Game canvas at 2, whose first
  // child is the GameManager. A new root placed ahead of these would make this reach the wrong
  // object.
  auto& manager = scene["objects"][2]["children"][0]["components"];
  manager.insert(manager.begin(), {Audio("tap"), Audio("winner")});
  scene["objects"].push_back({{"name", "WinnerAnimation"}, {"components", {Picture("panel")}}});
  return scene;
}

json TwoRightOneWrong(const std::string& name, const char* wrongSound = "wrong") {
  return TouchStage(name, {TouchItem("Right1", true, -3), TouchItem("Right2", true, 0)}, {TouchItem("Wrong", false, 3, wrongSound)});
}

struct InteractiveTouchGame : TouchGame {
  using TouchGame::TouchGame;
  IntTouch::GameManagerInteractiveTouch& Manager() {
    return *world.Find("GameManager")->GetComponent<IntTouch::GameManagerInteractiveTouch>();
  }
  void Press(const std::string& stage, const std::string& item) {
    // Searching backwards from position 0 can match at the start and nowhere else, so this is a
    // starts-with test: Right2 leads to TrueContainer, Wrong to FalseContainer.
    const std::string container = item.rfind("Right", 0) == 0 ? "TrueContainer" : "FalseContainer";
    pointer.Press(engine::InputPoint::OnObject("Stage/" + stage + "/" + container + "/" + item));
    pointer.Release();
    Frames(1);
  }
  bool Chosen(const std::string& path) {
    return world.Find("Stage")->FindPath(path + "/Chosen")->GetComponent<engine::SpriteRenderer>()->IsEnabled();
  }
};

TEST(InteractiveTouch, AWrongItemBetweenTwoRightOnesUnchoosesTheFirstAndCountsOnce) {
  InteractiveTouchGame game(TouchScene({TwoRightOneWrong("Stage1"), TwoRightOneWrong("Stage2")}));
  EXPECT_EQ(game.Preference("score_key"), R"({"score":0})");
  EXPECT_FALSE(game.world.Find("Stage2")) << "only the first stage is shown";
  EXPECT_EQ(game.Manager().GetMaxTrueAnswer(), 2);
  game.Press("Stage1", "Right1");
  EXPECT_TRUE(game.Chosen("Stage1/TrueContainer/Right1"));
  game.Press("Stage1", "Right1");
  EXPECT_EQ(game.Manager().GetAnswerCount(), 1) << "a chosen item cannot be chosen twice";
  game.Press("Stage1", "Wrong");
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
  EXPECT_FALSE(game.Chosen("Stage1/TrueContainer/Right1")) << "un-chosen";
  EXPECT_TRUE(game.Chosen("Stage1/FalseContainer/Wrong")) << "shown wrong while its sound plays";
  game.Press("Stage1", "Wrong");
  EXPECT_EQ(game.Manager().falseAnswerCount, 1) << "not pressable while shown";
  game.Seconds(0.5);
  EXPECT_FALSE(game.Chosen("Stage1/FalseContainer/Wrong"));
  game.Press("Stage1", "Right1");
  game.Press("Stage1", "Right2");
  // The count went to 1, back to 0 at the wrong press, and now to 2; had the wrong item left it
  // alone, these last two presses would give 3.
  EXPECT_EQ(game.Manager().GetAnswerCount(), 2);
  game.Seconds(0.5);
  EXPECT_FALSE(game.world.Find("Stage1")) << "removed after the last item's sound";
  ASSERT_TRUE(game.world.Find("Stage2")) << (game.errors.empty() ? "" : game.errors[0]);
  EXPECT_EQ(game.Manager().stageCount, 2);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(InteractiveTouch, AWrongItemWithoutASoundFlipsBackAtOnceAndCountsNothing) {
  InteractiveTouchGame game(TouchScene({TouchStage("Stage1", {TouchItem("Right1", true, -3)}, {TouchItem("Wrong", false, 3, nullptr)})}));
  game.Press("Stage1", "Right1");
  game.Press("Stage1", "Wrong");
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  // A single frame is enough here, where the test above waits half a second for the wrong sound to
  // end.
  game.Frames(1);
  EXPECT_FALSE(game.Chosen("Stage1/FalseContainer/Wrong"));
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(InteractiveTouch, TheLastStageShowsTheWinnerBoardAndEndsAfterTheWinnerSound) {
  InteractiveTouchGame game(TouchScene({TwoRightOneWrong("Stage1")}));
  EXPECT_FALSE(game.world.Find("WinnerAnimation")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  game.Press("Stage1", "Right2");
  EXPECT_EQ(game.Manager().GetAnswerCount(), 1);
  game.Press("Stage1", "Right1");
  EXPECT_EQ(game.Manager().GetAnswerCount(), 2);
  // 24 frames after the last press the board is up but the winner sound has not ended; the 120
  // frames further down cover the rest of it.
  game.Seconds(0.4);
  EXPECT_TRUE(game.world.Find("WinnerAnimation")->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(game.world.IsQuitRequested()) << "the winner sound plays first";
  game.Seconds(2);
  EXPECT_TRUE(game.world.IsQuitRequested());
  // One stage won without a wrong answer leaves 30, where a fresh game starts at 0.
  EXPECT_EQ(game.Preference("score_key"), R"({"score":30})");
  EXPECT_EQ(game.Preference("templateType"), "interactive_touch");
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

TEST(InteractiveTouch, TheCursorsHotSpotIsANinthAndAFifthOfItsHeight) {
  InteractiveTouchGame game(TouchScene({TwoRightOneWrong("Stage1")}, {{"defaultCursor", "images/apple.png"}}));
  const engine::PointerImage& image = engine::PointerImage::Of(game.world);
  ASSERT_TRUE(image.texture);
  EXPECT_EQ(image.texture->Height(), 220);
  EXPECT_EQ(image.hotSpot.x, 24);  // 220 / 9 in integers
  // 220 / 5 is 44 exactly, while the 24 above is 24.4 with its fraction dropped.
  EXPECT_EQ(image.hotSpot.y, 44);
}

TEST(InteractiveTouch, AStageNumberedOutsideTheListFailsTheStartAtTheHook) {
  // Two stages allow the numbers 1 and 2, so Stage3 is refused. The description still loads
  // without a content issue, which the fixture checks; the error comes when the game starts, and
  // it is logged once.
  InteractiveTouchGame game(TouchScene({TwoRightOneWrong("Stage1"), TwoRightOneWrong("Stage3")}));
  game.Seconds(0.5);
  ASSERT_EQ(game.errors.size(), 1u);
  EXPECT_EQ(game.errors[0], "the stage 'Stage3' is numbered outside 1..2");
}

TEST(InteractiveTouchContract, StagesNumberedWithoutAGapAndItemsThatCanBePressed) {
  const auto check = [](const json& scene) { return CheckWith(IntTouch::CheckInteractiveTouchContract, scene); };
  EXPECT_EQ(check(TouchScene({TwoRightOneWrong("Stage1"), TwoRightOneWrong("Stage2")})), std::vector<std::string>{});
  json bare = TouchItem("Right1", true, 0);
  bare["components"][0]["fields"].erase("sprite");
  const std::string at = "scenes/test.json: Stage/";
  // Three stages allow the numbers 1 to 3. The second Stage1 repeats a number and Stage4 is out of
  // range, and neither holds a right item, so both get the warning as well. The comparison takes
  // the whole list in order, so it also shows that empty FalseContainers and the unused numbers 2
  // and 3 add no issue of their own.
  EXPECT_EQ(check(TouchScene({TouchStage("Stage1", {bare}, {}), TouchStage("Stage1", {}, {}), TouchStage("Stage4", {}, {})})),
            (std::vector<std::string>{
                "error: " + at + "Stage1/TrueContainer/Right1: needs a SpriteRenderer with a sprite (the item is pressed through its outline)",
                "error: " + at + "Stage1: another stage has the number 1",
                "warning: " + at + "Stage1/TrueContainer: holds no right item, so the stage cannot be won",
                "error: " + at + "Stage4: a stage is named \"Stage\" and its number, 1 to 3",
                "warning: " + at + "Stage4/TrueContainer: holds no right item, so the stage cannot be won",
            }));
}

}  // namespace
}  // namespace touch_test
