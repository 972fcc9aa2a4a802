// What `player validate` tells an author about a cutting scene.
#include "templates/dragdrop/cutting_contract.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/dragdrop/cutting_game.h"

namespace cutting_test {
namespace {

// Runs only the contract check, without playing the scene, and returns its findings as lines of
// text; a valid scene gives an empty list.
std::vector<std::string> Check(const json& scene) { return bucket_test::CheckScene(DragAndDropCutting::CheckCuttingContract, scene); }

// objects: [0] camera, [1] event system, [2] Game, [3] the canvas with [0] Stage and [1] AnswerButton.
json& CanvasOf(json& scene) { return scene["objects"][3]; }
// Walks from the canvas through Stage and Stage1 to NodeItems, first child each time. The result
// refers into the scene itself, so a row's changes through it edit the scene in place.
json& NodeItemsOf(json& scene) { return CanvasOf(scene)["children"][0]["children"][0]["children"][0]; }
// Nodes are in letter order: index 0 is A and index 1 is B.
json& NodeOf(json& scene, int index) { return NodeItemsOf(scene)["children"][index]; }
json& AnswersOf(json& scene) { return NodeItemsOf(scene)["components"][1]["fields"]["possibleAnswers"]; }

// Each row spoils one detail of a valid scene. The whole list is compared, so an extra finding
// fails the row just as a missing one does.
TEST(CuttingContract, EachFaultIsNamedWithItsObjectAndUnwinnableStagesAreWarned) {
  // Prefix of the errors reported at or below NodeItems. The last row spells out its text because
  // it expects a warning.
  const std::string nodes = "error: scenes/test.json: DragAndDropCutting/Stage/Stage1/NodeItems";
  struct Row {
    const char* name;
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"a valid scene", [](json&) {}, {}},
      {"no answer button", [](json& s) { CanvasOf(s)["children"].erase(1); },
       {"error: scenes/test.json: Game/GameManager: the scene needs a button \"AnswerButton\" (it judges the lines)"}},
      {"a canvas without its camera", [](json& s) { CanvasOf(s)["components"][1]["fields"].erase("worldCamera"); },
       {"error: scenes/test.json: DragAndDropCutting: needs a worldCamera: the pointer is turned into a point of the canvas "
        "through it"}},
      {"a node without a line of two points", [](json& s) { NodeOf(s, 0)["components"][2]["fields"]["positions"].push_back({0, 0, 0}); },
       {nodes + "/A: needs a LineRenderer of two points, where its line starts and ends"}},
      {"a node without a picture", [](json& s) { NodeOf(s, 1)["components"].erase(1); },
       {nodes + "/B: needs an Image (or another graphic that catches hits) to be dragged from and dropped on"}},
      {"a pair naming a node twice", [](json& s) { AnswersOf(s)[1]["connections"][0]["connectedNodes"][1] = "DragAndDropCutting/Stage/Stage1/NodeItems/A"; },
       {nodes + ": answer 2, connection 1: connectedNodes must name two different nodes of \"NodeItems\""}},
      {"a pair naming an object that is no node", [](json& s) { AnswersOf(s)[0]["connections"][0]["connectedNodes"][0] = "DragAndDropCutting/AnswerButton"; },
       {nodes + ": answer 1, connection 1: connectedNodes must name two different nodes of \"NodeItems\""}},
      {"no answers", [](json& s) { AnswersOf(s) = json::array(); }, {nodes + ": has no possibleAnswers, so its stage cannot be won"}},
      {"one answer whose five pairs cannot start at four nodes",
       [](json& s) {
         // A line starts at one node and each node may start at most one, so four nodes allow four
         // lines at most. Five pairs can therefore never all be drawn, whichever end each line
         // starts from.
         json connections = json::array();
         // Five of the six possible pairs of four nodes; only C with D is left out.
         for (const auto& [a, b] : Pairs{{"A", "B"}, {"A", "C"}, {"A", "D"}, {"B", "C"}, {"B", "D"}}) {
           const std::string path = "DragAndDropCutting/Stage/Stage1/NodeItems/";
           connections.push_back({{"Node1", path + a}, {"Node2", path + b}, {"connectedNodes", {path + a, path + b}}});
         }
         // Replaces the whole list, so no other answer remains that could still win the stage.
         AnswersOf(s) = json::array({{{"connections", connections}}});
       },
       {"warning: scenes/test.json: DragAndDropCutting/Stage/Stage1/NodeItems: no answer can be drawn alone, with at most one "
        "line starting at each node, so that it is the one complete answer; the stage cannot be won"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, because spoil changes it in place and one row's fault must not
    // reach the next.
    json scene = Scene({SquareStage()});
    row.spoil(scene);
    EXPECT_EQ(Check(scene), row.expected);
  }
}

}  // namespace
}  // namespace cutting_test
