/*
 * Checks a cutting scene before it is played and reports what its content lacks, as errors or
 * warnings in the issue list. The entry point looks at the manager, the answer button and the
 * canvas, then hands each stage to a checker that goes through sounds, nodes and answers. Answers
 * are reduced to unordered node pairs, and winnability is judged by simulating the drawing of one
 * answer at a time. That simulation runs once every connection of the stage has proved to be a
 * valid pair.
 */
#include "templates/dragdrop/cutting_contract.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/contract_checker.h"
#include "templates/dragdrop/drag_drop_cutting_connections.h"
#include "templates/dragdrop/drag_drop_cutting_game_manager.h"
#include "templates/dragdrop/drag_drop_cutting_node.h"

namespace DragAndDropCutting {

namespace {

using Connection = DragDropCuttingConnections::Connection;
using Pair = std::pair<const engine::SceneObject*, const engine::SceneObject*>;

// Orders the two nodes by address so that A-B and B-A give the same pair. Reads both entries, so
// the connection must have passed IsPair first.
Pair PairOf(const Connection& connection) {
  const engine::SceneObject* a = connection.connectedNodes[0].Get();
  const engine::SceneObject* b = connection.connectedNodes[1].Get();
  return a < b ? Pair{a, b} : Pair{b, a};
}

// Whether the pairs can be drawn with at most one line starting at each node: every connected
// group of nodes has no more pairs than nodes.
bool OneLinePerNode(const std::set<Pair>& pairs) {
  // A union-find forest: each node maps to a parent, and a node mapped to itself is the root that
  // stands for its group.
  std::map<const engine::SceneObject*, const engine::SceneObject*> group;
  const auto root = [&](const engine::SceneObject* node) {
    while (group.at(node) != node) node = group.at(node);
    return node;
  };
  for (const Pair& pair : pairs) {
    // emplace leaves a node that is already known where it is, so earlier joins survive.
    group.emplace(pair.first, pair.first);
    group.emplace(pair.second, pair.second);
    // Joins the two groups; if both ends already share a root, the root is mapped to itself and
    // nothing changes.
    group[root(pair.first)] = root(pair.second);
  }
  std::map<const engine::SceneObject*, int> nodes, lines;
  for (const auto& [node, parent] : group) ++nodes[root(node)];
  // Both ends of a pair share a root by now, so looking at the first is enough.
  for (const Pair& pair : pairs) ++lines[root(pair.first)];
  // A triangle has 3 pairs on 3 nodes and passes, each node starting one line; 4 nodes joined by 5
  // pairs fail, since some node would have to start two.
  return std::all_of(lines.begin(), lines.end(), [&](const auto& entry) { return entry.second <= nodes[entry.first]; });
}

// Whether drawing exactly the pairs of answer `chosen` wins: a drawn line marks the first record
// of its pair (answer by answer), and exactly that one answer must end up complete.
bool DrawingItAloneWins(const std::vector<std::vector<Pair>>& answers, std::size_t chosen) {
  // The set merges repeats: a pair listed twice in an answer is drawn once.
  const std::set<Pair> drawn(answers[chosen].begin(), answers[chosen].end());
  if (!OneLinePerNode(drawn)) return false;
  std::vector<std::vector<bool>> marked;
  for (const auto& answer : answers) marked.emplace_back(answer.size(), false);
  for (const Pair& pair : drawn) {
    bool done = false;
    for (std::size_t a = 0; a < answers.size() && !done; ++a) {
      for (std::size_t c = 0; c < answers[a].size() && !done; ++c) {
        // Stops at the first record of the pair. With answers {AB} and {AB, BC}, drawing the
        // second marks AB in the first answer and BC in the second, so the first ends up complete
        // and the second does not.
        if (answers[a][c] == pair) marked[a][c] = done = true;
      }
    }
  }
  std::size_t complete = 0;
  bool chosenComplete = false;
  for (std::size_t a = 0; a < answers.size(); ++a) {
    // all_of is true for an empty range, so an answer without connections counts as complete and
    // keeps any other answer from being the single complete one.
    const bool all = std::all_of(marked[a].begin(), marked[a].end(), [](bool m) { return m; });
    if (all) ++complete;
    if (all && a == chosen) chosenComplete = true;
  }
  return chosenComplete && complete == 1;
}

// Walks one stage from its sounds to its nodes and answers, continuing after a finding wherever
// the later checks can still run, so that one pass reports as much as possible.
class Checker : public DragAndDrop::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  void Stage(const engine::SceneObject& stage) {
    // The sources are counted once the StageAttribute is known to be there, so a stage without it
    // gets one message and not two.
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner and wrong sounds)") &&
        stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
    }
    const engine::SceneObject* nodes = Child(stage, "NodeItems", "the stage's nodes and answers");
    if (!nodes) return;
    // Nodes are checked before the answers are looked for, so their errors appear even when the
    // connections component is missing.
    for (const auto& node : nodes->Children()) Node(*node);
    if (!Needs<DragDropCuttingConnections>(*nodes, "DragDropCuttingConnections (the stage's answers)")) return;
    Answers(*nodes, nodes->GetComponent<DragDropCuttingConnections>()->possibleAnswers);
  }

  void Node(const engine::SceneObject& node) {
    Needs<DragDropCuttingNode>(node, "DragDropCuttingNode");
    Needs<engine::RectTransform>(node, "RectTransform (a node is a UI element)");
    // The component is dereferenced in the second half of the condition, which runs when Needs has
    // found it.
    if (Needs<engine::LineRenderer>(node, "LineRenderer (the node's line)") &&
        node.GetComponent<engine::LineRenderer>()->PositionCount() != 2) {
      Error(node, "needs a LineRenderer of two points, where its line starts and ends");
    }
    // The graphic may sit below the node, but the one found must be a raycast target to receive
    // hits.
    const engine::Graphic* graphic = DragAndDrop::FindComponentBelow<engine::Graphic>(node);
    if (!graphic || !graphic->raycastTarget) {
      Error(node, "needs an Image (or another graphic that catches hits) to be dragged from and dropped on");
    }
  }

  void Answers(const engine::SceneObject& nodes, const std::vector<DragDropCuttingConnections::Answer>& answers) {
    if (answers.empty()) {
      Error(nodes, "has no possibleAnswers, so its stage cannot be won");
      return;
    }
    std::vector<std::vector<Pair>> pairs;
    bool valid = true;
    for (std::size_t a = 0; a < answers.size(); ++a) {
      pairs.emplace_back();
      for (std::size_t c = 0; c < answers[a].connections.size(); ++c) {
        const Connection& connection = answers[a].connections[c];
        const std::string where = "answer " + std::to_string(a + 1) + ", connection " + std::to_string(c + 1);
        // Guards the indexing of connectedNodes below and in PairOf.
        if (!IsPair(nodes, connection)) {
          Error(nodes, where + ": connectedNodes must name two different nodes of \"NodeItems\"");
          valid = false;
          continue;
        }
        // A warning and no more, because the pair is built from connectedNodes and the check can
        // go on.
        if (connection.Node1 != connection.connectedNodes[0] || connection.Node2 != connection.connectedNodes[1]) {
          Warning(nodes, where + ": Node1 and Node2 differ from connectedNodes, which is what lines are matched by");
        }
        pairs.back().push_back(PairOf(connection));
      }
      if (answers[a].connections.empty()) {
        Warning(nodes, "answer " + std::to_string(a + 1) + " has no connections: it always counts as drawn completely");
      }
    }
    // Rejected connections were left out of pairs, so an answer may be shorter here than authored
    // and a verdict on winning would be wrong.
    if (!valid) return;
    for (std::size_t a = 0; a < pairs.size(); ++a) {
      // One answer that wins alone is enough for the stage.
      if (DrawingItAloneWins(pairs, a)) return;
    }
    Warning(nodes, "no answer can be drawn alone, with at most one line starting at each node, so that it is the one "
                   "complete answer; the stage cannot be won");
  }

 private:
  // The size is tested before the entries are read. Both entries must be set, differ and be direct
  // children of `nodes`; a deeper descendant is refused.
  static bool IsPair(const engine::SceneObject& nodes, const Connection& connection) {
    if (connection.connectedNodes.size() != 2) return false;
    const engine::SceneObject* a = connection.connectedNodes[0].Get();
    const engine::SceneObject* b = connection.connectedNodes[1].Get();
    const auto isNode = [&](const engine::SceneObject* node) { return node && node->Parent().Get() == &nodes; };
    return isNode(a) && isNode(b) && a != b;
  }
};

}  // namespace

void CheckCuttingContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const DragDropCuttingGameManager* manager = DragAndDrop::FindComponentInScene<DragDropCuttingGameManager>(scene);
  // Scenes without this manager end here with no issue reported.
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the DragDropCuttingGameManager must be on the object named \"GameManager\"");
  }
  // A missing button or canvas has no object of its own to report on, so the manager's object
  // carries the message.
  const engine::SceneObject* answer = DragAndDrop::FindInScene(scene, "AnswerButton");
  if (!answer || !answer->GetComponent<engine::Button>()) {
    check.Error(managerObject, "the scene needs a button \"AnswerButton\" (it judges the lines)");
  } else {
    check.NeedsActive(*answer);
  }
  const engine::SceneObject* canvasObject = DragAndDrop::FindInScene(scene, "DragAndDropCutting");
  const engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>().Get() : nullptr;
  if (!canvas) {
    check.Error(managerObject, "the scene needs a canvas \"DragAndDropCutting\" (the lines follow the pointer on it)");
  } else {
    check.NeedsActive(*canvasObject);
    if (!canvas->worldCamera) check.Error(*canvasObject, "needs a worldCamera: the pointer is turned into a point of the canvas through it");
  }
  const engine::SceneObject* stages = DragAndDrop::FindInScene(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
    // Without stages there is nothing further to walk.
    return;
  }
  for (const auto& stage : stages->Children()) check.Stage(*stage);
}

}  // namespace DragAndDropCutting
