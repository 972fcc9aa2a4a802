// The multiple-choice game: selections, the answer, the reset, the list that may not scroll.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "templates/touch/interactive_touch_wt_contract.h"
#include "templates/touch/interactive_touch_wt_game_manager.h"
#include "templates/touch/interactive_touch_wt_item.h"
#include "tests/templates/touch/touch_contract.h"
#include "tests/templates/touch/touch_game.h"

namespace touch_test {
namespace {

/// An item showing `fruit`, right or wrong by its shared attributes.
json WtItem(const std::string& name, const std::string& fruit, bool correct) {
  // The name just identifies the object. Picture and correctness come from the other two
  // arguments: "pear" and false give images/pear.png and data/pear_no.json. Two items with the
  // same fruit and the same answer therefore share one attributes file.
  return Element(name, {Type("Image", {{"sprite", {{"path", "images/" + fruit + ".png"}}}}), Type("Button"), Audio("tap"),
                        Type("InteractiveTouchWTItem", {{"attributes", "data/" + fruit + (correct ? "_yes" : "_no") + ".json"}})});
}

// Setting question to false leaves out both the button and the window it opens. Both are added at
// the end, so the answer button and the item container keep the positions 0 and 1 among the
// children.
json WtStage(int number, const std::vector<json>& items, const json& container = json::object(), bool question = true) {
  // The scroll view names its content and viewport by path from the top of the scene, so this must
  // agree with the names given to the stage and the objects below.
  const std::string path = "Stage/Stage" + std::to_string(number) + "/ItemContainer";
  std::vector<json> children = {
      Element("AnswerButton", {Type("Image"), Type("Button"), Type("InteractiveTouchWTAnswerButton")}),
      Element("ItemContainer", {Type("Image"), Type("ScrollView", {{"content", path + "/ViewArea/Items"}, {"viewport", path + "/ViewArea"}})},
              {Element("ViewArea", {}, {Element("Items", {Type("InteractiveTouchV2ItemContainer", container)}, items)}),
               Element("Scrollbar", {Type("Image")})})};
  if (question) {
    children.push_back(Element("QuestionButton", {Type("Image"), Type("Button")}));
    children.push_back(Element("Question", {}, {Element("Panel", {}, {Element("Exit", {Type("Image"), Type("Button")})})}));
  }
  return {{"name", "Stage" + std::to_string(number)}, {"components", StageSounds()}, {"children", json(children)}};
}

json WtScene(const std::vector<json>& stages) {
  return Scene("InteractiveTouchWTGameManager", json::object(), stages, {}, {ProgressionBar()});
}

struct WtGame : TouchGame {
  // The scene holds the items' attributes merely as paths, so the game is started with the sample
  // bundle that goes with them.
  explicit WtGame(const json& scene) : TouchGame(scene, SampleBundle("touch_wt")) {}
  intTouch_wt::InteractiveTouchWTGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<intTouch_wt::InteractiveTouchWTGameManager>();
  }
  std::string StageName() { return Manager().ActiveStage() ? Manager().ActiveStage()->name : "none"; }
  // Items sit two levels below the container, inside the scrolled area. The path starts at the
  // active stage, so the same name finds the item of the stage being played.
  engine::SceneObject& Item(const std::string& name) { return At(StageName() + "/ItemContainer/ViewArea/Items/" + name); }
  engine::Button& ButtonOf(const std::string& name) { return *Item(name).GetComponent<engine::Button>(); }
  void Choose(const std::string& name) {
    ButtonOf(name).Press();
    Frames(1);
  }
  void Answer() {
    At(StageName() + "/AnswerButton").GetComponent<engine::Button>()->Press();
    Frames(1);
  }
  // Gives the picture shown at the moment, which changes with the state of the item, and "none" if
  // there is no picture.
  std::string Shown(const std::string& name) {
    const auto& sprite = Item(name).GetComponent<engine::Image>()->ShownSprite();
    return sprite ? sprite->Path() : "none";
  }
};

// The pear stands between the apples, so the correct items are not simply the first ones in the
// list.
std::vector<json> TwoApplesAndAPear() {
  return {WtItem("Apple1", "apple", true), WtItem("Pear", "pear", false), WtItem("Apple2", "apple", true)};
}

// Choosing does not decide anything here; the answer button does. A wrong choice can thus be one
// item too many or one too few, and both must fail, as must an empty answer.
TEST(TouchWindowsTab, OnlyExactlyTheCorrectItemsWin) {
  struct Row {
    const char* name;
    std::vector<std::string> chosen;
    bool wins;
  };
  // The first row picks the apples in reverse order, since the order of the choices must not
  // matter.
  const std::vector<Row> rows = {{"both apples", {"Apple2", "Apple1"}, true},
                                 {"both apples and the pear", {"Apple1", "Pear", "Apple2"}, false},
                                 {"one apple", {"Apple1"}, false},
                                 {"nothing", {}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WtGame game(WtScene({WtStage(1, TwoApplesAndAPear()), WtStage(2, TwoApplesAndAPear())}));
    for (const auto& item : row.chosen) game.Choose(item);
    game.Answer();
    // The second press comes one frame later, while the first answer is still being dealt with. It
    // must neither raise the wrong count to 2 nor carry a won game past stage 2.
    game.Answer();  // a double tap on the answer button
    EXPECT_FALSE(game.ButtonOf("Pear").IsPressable()) << "locked while the sound plays";
    // Long enough for the sound to end. After it a win has opened stage 2 and a wrong answer has
    // restarted stage 1, so the checks below can ask the same of either stage.
    game.Seconds(1.5);
    EXPECT_EQ(game.Manager().falseAnswerCount, row.wins ? 0 : 1);
    EXPECT_EQ(game.StageName(), row.wins ? "Stage2" : "Stage1");
    EXPECT_EQ(game.Manager().StageNumber(), row.wins ? 2 : 1);
    EXPECT_TRUE(game.ButtonOf("Pear").IsPressable()) << "the stage starts over, or the next one is open";
    // The chosen items must be forgotten between answers, or an old choice would spoil the next
    // one.
    EXPECT_TRUE(game.Manager().answerButton->clickedItems.empty());
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

// The scene itself names nothing but the normal picture. The selected, right and wrong ones come
// from the attributes file, so this also shows that the file was read.
TEST(TouchWindowsTab, AnItemShowsItsSelectedThenItsAnswerPictureFromItsAttributes) {
  WtGame game(WtScene({WtStage(1, TwoApplesAndAPear())}));
  EXPECT_EQ(game.Shown("Pear"), "images/pear.png");
  game.Choose("Pear");
  EXPECT_EQ(game.Shown("Pear"), "images/pear_selected.png");
  EXPECT_FALSE(game.ButtonOf("Pear").IsPressable());
  // Pear and Apple1 together are a wrong answer, but each item is judged for itself: the pear
  // turns wrong while the apple turns right.
  game.Choose("Apple1");
  game.Answer();
  EXPECT_EQ(game.Shown("Pear"), "images/pear_wrong.png");
  EXPECT_EQ(game.Shown("Apple1"), "images/apple_right.png");
  EXPECT_EQ(game.Shown("Apple2"), "images/apple.png") << "an item not chosen keeps its picture";
  game.Seconds(1.5);
  // The wrong answer restarts the stage, and with it the item goes back to its normal picture.
  EXPECT_EQ(game.Shown("Pear"), "images/pear.png");
}

// The rule asks for exactly the correct items. With none correct and none chosen the two sets are
// equal, so the answer is right. There is one stage, so winning it shows as the request to quit.
TEST(TouchWindowsTab, AStageOfOnlyWrongItemsIsWonByAnEmptyAnswer) {
  WtGame game(WtScene({WtStage(1, {WtItem("Pear", "pear", false), WtItem("Banana", "banana", false)})}));
  game.Answer();
  game.Seconds(1.5);
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_EQ(game.Manager().falseAnswerCount, 0);
  EXPECT_EQ(game.errors, std::vector<std::string>{});
}

// The setting belongs to a single container. Stage 2 does not set scrollableAnswers and keeps its
// scrollbar, which shows that scrolling is the default and that stage 1 does not affect its
// neighbour.
TEST(TouchWindowsTab, AListThatMayNotScrollHidesItsScrollbar) {
  WtGame game(WtScene({WtStage(1, TwoApplesAndAPear(), {{"scrollableAnswers", false}}), WtStage(2, TwoApplesAndAPear())}));
  const auto& view = *game.At("Stage1/ItemContainer").GetComponent<engine::ScrollView>();
  EXPECT_FALSE(view.horizontal);
  EXPECT_FALSE(view.vertical);
  EXPECT_FALSE(game.At("Stage1/ItemContainer/Scrollbar").ActiveSelf());
  EXPECT_TRUE(game.world.Find("Stage")->FindPath("Stage2/ItemContainer/Scrollbar")->ActiveSelf());
}

// The question window is missing as well, but the error names the button alone. The question is
// not needed for answering, so the stage can still be won.
TEST(TouchWindowsTab, AStageWithoutItsQuestionButtonIsReportedOnceAndPlayed) {
  WtGame game(WtScene({WtStage(1, TwoApplesAndAPear(), json::object(), false)}));
  game.Choose("Apple1");
  game.Choose("Apple2");
  game.Answer();
  game.Seconds(1.5);
  EXPECT_TRUE(game.world.IsQuitRequested());
  EXPECT_EQ(game.errors, std::vector<std::string>{"Stage1 has no \"QuestionButton\""});
}

TEST(TouchWindowsTabContract, TheAnswerButtonItemListAndQuestionWindowAreChecked) {
  // The contract gets the same sample bundle as the running game, because the items refer to data
  // files by path.
  const auto check = [](const json& scene) {
    return CheckWith(intTouch_wt::CheckInteractiveTouchWTContract, scene, SampleBundle("touch_wt"));
  };
  EXPECT_EQ(check(WtScene({WtStage(1, TwoApplesAndAPear())})), std::vector<std::string>{});
  json stage = WtStage(1, {WtItem("Apple", "apple", true)}, json::object(), false);
  // The path leads through ItemContainer, ViewArea and Items to the first item, whose script is at
  // index 4 behind the component that Element adds. This has to come before the next line: once
  // the answer button is erased, ItemContainer moves from index 1 to 0.
  stage["children"][1]["children"][0]["children"][0]["children"][0]["components"][4]["fields"].erase("attributes");
  stage["children"].erase(stage["children"].begin());  // the answer button
  const std::string at = "error: scenes/test.json: Stage/Stage1";
  // Unlike the running game, the check names the missing question button and the missing window
  // separately. The item's fault stands between those of the stage, because the messages follow
  // the order of the checks and not the depth of the objects.
  EXPECT_EQ(check(WtScene({stage})),
            (std::vector<std::string>{
                at + ": needs a child \"AnswerButton\" (pressed to answer)",
                at + "/ItemContainer/ViewArea/Items/Apple: needs its attributes (an InteractiveTouchWTItemAttribute data asset)",
                at + ": needs a child \"QuestionButton\" (opens the question window)",
                at + ": needs a child \"Question\" (the question window)",
            }));
}

}  // namespace
}  // namespace touch_test
