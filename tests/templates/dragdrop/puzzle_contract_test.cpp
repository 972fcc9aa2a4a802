// What `player validate` tells an author about a puzzle scene.
#include "templates/dragdrop/puzzle_contract.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/dragdrop/contract_check.h"
#include "tests/templates/dragdrop/puzzle_game.h"

namespace puzzle_test {
namespace {

using dragdrop_test::DropComponent;

// Returns the findings as text, each with its severity, scene file and object path. An empty list
// means that the contract has nothing to report.
std::vector<std::string> Check(const json& scene) {
  return dragdrop_test::CheckScene(scene, bucket_test::SampleBundle(), DragAndDropPuzzle::CheckPuzzleContract);
}

// objects: [0] camera, [1] Game, [2] Stage, [3] HUD; the stage's pieces and spaces.
json& PieceOf(json& scene, int index) { return scene["objects"][2]["children"][0]["children"][0]["children"][index]; }
// Child 1 of a stage is its Space container and child 0 its Item container, which PieceOf uses.
// Both return references into the scene, so a row's edit changes the scene that is then checked.
json& SpaceOf(json& scene, int index) { return scene["objects"][2]["children"][0]["children"][1]["children"][index]; }


TEST(PuzzleContract, EachFaultIsNamedWithItsObjectAndUnwinnableStagesAreWarned) {
  // The base scene can be won by either rule: the sun goes into SunHole and the moon into AnyHole,
  // which accepts every type. Each call builds a new one, so no row sees another's damage.
  const auto scene = [](const json& flags) {
    return Scene(flags,
                 {Stage(1, {Piece("Sun", "sun", 1, -4, 3), Piece("Moon", "moon", 1, -2, 3)},
                        {Hole("SunHole", 4, -2, {"sun"}), Hole("AnyHole", -4, -2)}, 30)},
                 {bucket_test::Hud()});
  };
  const json all = {{"CountBySpace", true}, {"UseTimer", true}, {"UseGlobalCounter", true}};
  struct Row {
    const char* name;
    json flags;
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;
  };
  // The counts come from pairing pieces with spaces one to one. If both spaces accept only "sun",
  // the one sun fills one of them: 1 of 2. If SunHole takes only "moon", the moon goes there and
  // the sun into AnyHole, so both are placed and nothing is reported. In the edits, component 3 of
  // a space is its PuzzleSpace and child 2 of the HUD is the pop-up.
  const Row rows[] = {
      {"a valid scene", all, [](json&) {}, {}},
      {"a piece that cannot follow the pointer", all, [](json& s) { DropComponent(PieceOf(s, 0)["components"], "DragAndDropEvent"); },
       {"error: scenes/test.json: Stage/Stage1/Item/Sun: needs a DragAndDropEvent or a DragAndDropEventRigidBody (a piece "
        "does not follow the pointer by itself)"}},
      {"a space without a collider", all, [](json& s) { DropComponent(SpaceOf(s, 1)["components"], "PolygonCollider2D"); },
       {"error: scenes/test.json: Stage/Stage1/Space/AnyHole: needs a collider of its own: a piece is dropped on the space "
        "where its collider is"}},
      {"no pop-up", all, [](json& s) { s["objects"][3]["children"].erase(2); },
       {"error: scenes/test.json: Game/GameManager: UseTimer needs an object \"PopUp\" with a PopUp"}},
      {"a space for a type no piece has", all,
       [](json& s) { SpaceOf(s, 0)["components"][3]["fields"]["AlowedItem"] = json::array({"star", "comet"}); },
       {"warning: scenes/test.json: Stage/Stage1/Space/SunHole: accepts only \"star\", \"comet\", and no piece of its "
        "stage has one of these types",
        "warning: scenes/test.json: Stage/Stage1: its pieces cannot fill every space at once (1 of 2 at most), so the "
        "stage cannot be won"}},
      {"two spaces only one piece fits", all,
       [](json& s) { SpaceOf(s, 1)["components"][3]["fields"]["AlowedItem"] = json::array({"sun"}); },
       {"warning: scenes/test.json: Stage/Stage1: its pieces cannot fill every space at once (1 of 2 at most), so the "
        "stage cannot be won"}},
      {"by item, a piece no space takes", {{"CountByItem", true}},
       [](json& s) { SpaceOf(s, 1)["components"][3]["fields"]["AlowedItem"] = json::array({"sun"}); },
       {"warning: scenes/test.json: Stage/Stage1: its pieces cannot all be placed at once (1 of 2 at most), so the stage "
        "cannot be won"}},
      {"by item, a spare space is fine", {{"CountByItem", true}},
       [](json& s) { SpaceOf(s, 0)["components"][3]["fields"]["AlowedItem"] = json::array({"moon"}); }, {}},
      {"no win rule", json::object(), [](json&) {},
       {"warning: scenes/test.json: Game/GameManager: neither CountBySpace nor CountByItem is set, so no stage can be won"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    json spoiled = scene(row.flags);
    row.spoil(spoiled);
    // Whole lists are compared, so an extra message or a different order fails the row as well.
    EXPECT_EQ(Check(spoiled), row.expected);
  }
}

TEST(PuzzleContract, ABucketSceneIsLeftAlone) {
  // No win rule is set here, which earns a puzzle scene a warning in the table above. An empty
  // result therefore shows that the check passes over scenes of the other game.
  const json scene = bucket_test::Scene(json::object(), {bucket_test::Stage(1, {}, {})});
  EXPECT_EQ(Check(scene), std::vector<std::string>{});
}

}  // namespace
}  // namespace puzzle_test
