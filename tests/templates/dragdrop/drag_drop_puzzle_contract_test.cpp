// What `player validate` tells an author about a scene of the placing game in turns.
#include "templates/dragdrop/drag_drop_puzzle_contract.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/dragdrop/drag_drop_puzzle_game.h"

namespace drag_drop_puzzle_test {
namespace {

// Returns the contract's messages as text, each with its severity and the path of the object at
// fault, for the scene checked against the puzzle sample's bundle.
std::vector<std::string> Check(const json& scene) { return bucket_test::CheckScene(DragDropPuzzle::CheckDragDropPuzzleContract, scene, PuzzleBundle()); }

// objects: [0] camera, [1] Game, [2] Stage; the stage's parts: [0] A1, [1] A2, [2] B1, [3] space A, [4] space B.
json& PartOf(json& scene, int index) { return scene["objects"][2]["children"][0]["children"][index]; }

TEST(DragDropPuzzleContract, EachFaultIsNamedWithItsObjectAndStagesThatCannotBeWonAreWarned) {
  const std::string stage = "scenes/test.json: Stage/Stage1";
  struct Row {
    const char* name;
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;
  };
  // Each row spoils a valid scene and lists every message expected. In an item, component 3 is the
  // DragDropPuzzleItem; in a space, component 0 is its attribute; in the stage, components 1 to 5
  // are the sounds. One change can give two messages: sending A1 to "Cup" leaves A short of an
  // item and A1 without a space. For the turn that never comes, B waits for two full spaces, but A
  // is the only other one.
  const Row rows[] = {
      {"a valid scene", [](json&) {}, {}},
      {"a space no item belongs in", [](json& s) { PartOf(s, 2)["components"][3]["fields"]["spaceName"] = "A"; },
       {"error: " + stage + "/B: no item of its stage has spaceName \"B\", so it can never be filled"}},
      {"too few items for a space", [](json& s) { PartOf(s, 3)["components"][0]["fields"]["maxItem"] = 3; },
       {"warning: " + stage + "/A: needs 3 items to be full, and its stage has 2 that belong in \"A\"; the stage cannot be won"}},
      {"a turn that never comes", [](json& s) { PartOf(s, 4)["components"][0]["fields"]["order"] = 3; },
       {"warning: " + stage + ": the turn 3 of a space never comes (turns start at 1, and turn k opens once k − 1 spaces are "
                              "full), so the stage cannot be won"}},
      {"an item for a space the stage lacks", [](json& s) { PartOf(s, 0)["components"][3]["fields"]["spaceName"] = "Cup"; },
       {"warning: " + stage + "/A: needs 2 items to be full, and its stage has 1 that belong in \"A\"; the stage cannot be won",
        "warning: " + stage + ": has no space \"Cup\" for 1 of its items, which can never be placed"}},
      {"an untagged space and a marker without a collider",
       [](json& s) {
         // Space A loses its tag and B's marker its collider, so the row also fixes the order of
         // the messages: A's fault comes before B's.
         PartOf(s, 3)["tag"] = "Untagged";
         PartOf(s, 4)["children"][0]["components"] = json::array();
       },
       {"error: " + stage + "/A: a space must be tagged \"Space\" (a stage is won when every space so tagged is full)",
        "error: " + stage + "/B/WinMarker: needs a collider: touching it is the drop"}},
      {"an item without its held look", [](json& s) { PartOf(s, 1)["children"] = json::array(); },
       {"error: " + stage + "/A2: needs a first child with a SpriteRenderer (the look of a held item)"}},
      {"a stage with four sounds", [](json& s) { s["objects"][2]["children"][0]["components"].erase(5); },
       {"error: " + stage + ": needs five AudioSources: instruction, winner, one not used, correct, wrong"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The scene is built anew for each row because the row edits it in place. Unspoiled it can be
    // won: A takes A1 and A2 at turn 1, then B takes B1 at turn 2.
    json scene = Scene({Stage(1, {Item("A1", "A", -6, 3), Item("A2", "A", -3, 3), Item("B1", "B", 3, 3), Space("A", 2, 1, -4, -2),
                                  Space("B", 1, 2, 4, -2)})});
    row.spoil(scene);
    // The whole list is compared, so an additional message, a missing one or a different order
    // fails the row.
    EXPECT_EQ(Check(scene), row.expected);
  }
}

}  // namespace
}  // namespace drag_drop_puzzle_test
