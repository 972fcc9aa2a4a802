// What `player validate` tells an author about an ordering scene.
#include "templates/dragdrop/shuffle_contract.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/dragdrop/contract_check.h"
#include "tests/templates/dragdrop/shuffle_game.h"

namespace shuffle_test {
namespace {

using dragdrop_test::DropComponent;

// Builds small ordering scenes as JSON, breaks them in one chosen way and compares the messages
// the contract check returns with the exact text expected. The scene helpers return references
// into the scene they are given, so an edit through them changes that scene in place before it is
// checked. They find their targets by fixed position, so they depend on the order in which the
// builders in shuffle_game.h list objects, children and components.
std::vector<std::string> Check(const json& scene) {
  return dragdrop_test::CheckScene(scene, bucket_test::SampleBundle(), DragAndDropShuffle::CheckShuffleContract);
}

// objects: [0] camera, [1] Game, [2] Stage, [3] ResetButton; the first stage's items and slots.
json& StageOf(json& scene) { return scene["objects"][2]["children"][0]; }
json& ItemsOf(json& scene) { return StageOf(scene)["children"][0]["children"]; }
// Component 5 is the ShuffleSpace, last in the list Slot() builds. A component added before it
// there would turn these edits onto the wrong one.
json& SlotOf(json& scene, int index) { return StageOf(scene)["children"][1]["children"][index]["components"][5]["fields"]; }


TEST(ShuffleContract, EachFaultIsNamedWithItsObjectAndOrdersNoSwapsReachAreErrors) {
  const std::vector<std::string> order = {"apple", "banana", "grapes"};
  // No item starts in its place, and two swaps are enough: slots 1 and 2 give apple, grapes,
  // banana, then slots 2 and 3 give the wanted order.
  const std::vector<std::string> scrambled = {"grapes", "apple", "banana"};
  struct Row {
    const char* name;
    const char* manager;
    std::function<void(json& scene)> spoil;
    // The whole list in the order reported; an empty list means the scene must pass without even a
    // warning.
    std::vector<std::string> expected;
  };
  const std::string at = "scenes/test.json: Stage/Stage1";
  const Row rows[] = {
      {"a valid scene", "ShuffleGameManager", [](json&) {}, {}},
      {"a valid windows-tab scene", "ShuffleWTGameManager", [](json& s) { StageOf(s) = WithQuestionWindow(StageOf(s)); }, {}},
      {"a windows-tab stage without its window", "ShuffleWTGameManager", [](json&) {},
       {"error: " + at + ": needs a child \"QuestionButton\" (opens the stage's question window)",
        "error: " + at + ": needs a child \"Question\" (the stage's question window)"}},
      {"an item that cannot follow the pointer and has no held look", "ShuffleGameManager",
       [](json& s) {
         DropComponent(ItemsOf(s)[0]["components"], "DragAndDropEvent");
         // ActiveImage is the item's only child, so erasing the list takes the held look away.
         // Both faults must be reported in one run, so the first does not hide the second.
         ItemsOf(s)[0].erase("children");
       },
       {"error: " + at + "/Item/Apple: needs a DragAndDropEvent or a DragAndDropEventRigidBody (an item does not follow the "
                         "pointer by itself)",
        "error: " + at + "/Item/Apple: needs a child \"ActiveImage\" (the look of a held or hovered item)"}},
      {"two slots starting with one item", "ShuffleGameManager", [](json& s) { SlotOf(s, 1)["initialItem"] = "grapes"; },
       {"error: " + at + "/Space/Slot2: its initialItem \"grapes\" is already another slot's: each slot starts with an item "
                         "of its own",
        "error: " + at + ": no slot starts with the item of type \"apple\", so it has no slot to go back to"}},
      {"an initial item the stage lacks", "ShuffleGameManager", [](json& s) { SlotOf(s, 2)["initialItem"] = "pear"; },
       {"error: " + at + "/Space/Slot3: its initialItem \"pear\" names no item of its stage",
        "error: " + at + ": no slot starts with the item of type \"banana\", so it has no slot to go back to"}},
      {"two slots wanting one item", "ShuffleGameManager", [](json& s) { SlotOf(s, 0)["correctItem"] = "banana"; },
       {"error: " + at + ": its slots' correctItems are not its items, one each, so no swaps can put them in order"}},
      {"a stage in order", "ShuffleGameManager",
       [](json& s) {
         // Only the starting items change, so the slots still want each item once and the result
         // is a warning, not an error.
         SlotOf(s, 0)["initialItem"] = "apple";
         SlotOf(s, 1)["initialItem"] = "banana";
         SlotOf(s, 2)["initialItem"] = "grapes";
       },
       {"warning: " + at + ": starts in order: it is won only by swapping two items and swapping them back"}},
      {"items in one group under \"Item\"", "ShuffleGameManager",
       [](json& s) {
         // The group copies the items before the next line replaces them. "Item" then has one
         // child, allowing 1*2/2 = 1 swap where the scrambled order needs 2; with three children
         // it would allow 3*4/2 = 6.
         json group = {{"name", "Row"}, {"components", {Square(3)}}, {"children", ItemsOf(s)}};
         ItemsOf(s) = json::array({group});
       },
       {"warning: " + at + ": needs at least 2 swaps but allows 1 (the triangular number of the children of \"Item\"), so every "
                         "win counts wrong answers"}},
      {"a reset button without a collider", "ShuffleGameManager",
       [](json& s) { DropComponent(s["objects"][3]["components"], "PolygonCollider2D"); },
       {"error: scenes/test.json: ResetButton: needs a collider to be pressed"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row spoils a scene of its own, so no fault carries over to the next row.
    json scene = Scene({Stage(1, scrambled, order)}, {ResetButton()}, row.manager);
    row.spoil(scene);
    EXPECT_EQ(Check(scene), row.expected);
  }
}

// The lone slot also starts in order, yet just the one error is expected, without the warning
// about swapping back. The second scene comes from the bucket game's builder and must yield no
// messages at all.
TEST(ShuffleContract, ASingleSlotStageCanNeverBeWonAndOtherGamesAreLeftAlone) {
  EXPECT_EQ(Check(Scene({Stage(1, {"apple"}, {"apple"})})),
            std::vector<std::string>{"error: scenes/test.json: Stage/Stage1: has a single slot, whose item has no other slot to swap "
                                     "with, so it can never be won"});
  EXPECT_EQ(Check(bucket_test::Scene(json::object(), {bucket_test::Stage(1, {}, {})})), std::vector<std::string>{});
}

}  // namespace
}  // namespace shuffle_test
