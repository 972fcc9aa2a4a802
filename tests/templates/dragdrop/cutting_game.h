#pragma once

// A cutting game built from a small scene description: nodes on a canvas seen through the main
// camera (one canvas unit a pixel of the 1920 × 1080 screen), played with the headless pointer,
// with the sounds of the bucket sample's bundle.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "templates/dragdrop/drag_drop_cutting_connections.h"
#include "templates/dragdrop/drag_drop_cutting_game_manager.h"
#include "templates/dragdrop/drag_drop_cutting_node.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace cutting_test {

using bucket_test::Audio;
using bucket_test::json;

inline json Type(const char* name, const json& fields = nullptr) {
  json component = {{"type", name}};
  if (!fields.is_null()) component["fields"] = fields;
  return component;
}

/// A UI element at `position` (canvas units from its parent's centre) of `size`.
inline json Element(const std::string& name, std::vector<json> components, const std::vector<json>& children = {},
                    engine::Vec2 position = {}, engine::Vec2 size = {100, 100}) {
  components.insert(components.begin(), Type("RectTransform", {{"anchoredPosition", {position.x, position.y}}, {"sizeDelta", {size.x, size.y}}}));
  return {{"name", name}, {"components", json(components)}, {"children", json(children)}};
}

/// A node: a 100 × 100 image with its two-point line.
inline json Node(const std::string& name, engine::Vec2 position) {
  return Element(name,
                 {Type("Image"), Type("LineRenderer", {{"positions", {{0, 0, 0}, {0, 0, 0}}}, {"startWidth", 0.1}}),
                  Type("DragDropCuttingNode")},
                 {}, position);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

/// A stage whose "NodeItems" holds `nodes` (name, position) and the answers, each a list of pairs
/// of node names.
inline json Stage(int number, const std::vector<std::pair<std::string, engine::Vec2>>& nodes, const std::vector<Pairs>& answers,
                  const char* winner = "winner") {
  const std::string path = "DragAndDropCutting/Stage/Stage" + std::to_string(number) + "/NodeItems/";
  json possible = json::array();
  for (const Pairs& answer : answers) {
    json connections = json::array();
    for (const auto& [a, b] : answer) {
      connections.push_back({{"Node1", path + a}, {"Node2", path + b}, {"connectedNodes", {path + a, path + b}}});
    }
    possible.push_back({{"connections", connections}});
  }
  std::vector<json> children;
  for (const auto& [name, position] : nodes) children.push_back(Node(name, position));
  json stage = Element("Stage" + std::to_string(number),
                       {Type("StageAttribute"), Audio(), Audio(winner), Audio("correct"), Audio("wrong")},
                       {Element("NodeItems", {Type("DragDropCuttingConnections", {{"possibleAnswers", possible}})}, children, {},
                                {1600, 800})},
                       {}, {1920, 1080});
  return stage;
}

/// Four nodes at the corners of a square, A top left, B top right, C bottom left, D bottom right,
/// and E off to the side; the answers {A–B, C–D} and {A–C, B–D}.
inline json SquareStage(int number = 1) {
  return Stage(number, {{"A", {-300, 200}}, {"B", {300, 200}}, {"C", {-300, -200}}, {"D", {300, -200}}, {"E", {700, 0}}},
               {{{"A", "B"}, {"C", "D"}}, {{"A", "C"}, {"B", "D"}}});
}

/// The progression bar as the base game manager moves it: its slider and the sparkles on it.
inline json ProgressionBar() {
  const json sparkles = {{"name", "Particle System"}, {"components", {Type("ParticleSystem")}}};
  const json fill = {{"name", "Fill Area"}, {"children", {sparkles}}};
  const json background = {{"name", "Background"}, {"children", {fill}}};
  return Element("ProgressionBarCanvas", {Type("Canvas")}, {Element("Slider", {Type("Slider")}, {background})});
}

/// The camera, the event system, the game manager with its backdrop, the answer button, and the
/// stages on the canvas "DragAndDropCutting".
inline json Scene(const std::vector<json>& stages, const std::vector<json>& extra = {}) {
  json objects = {
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"transform", {{"position", {0, 0, -10}}}},
       {"components", {Type("Camera", {{"orthographicSize", 5}})}}},
      {{"name", "EventSystem"}, {"components", {Type("EventSystem")}}},
      {{"name", "Game"},
       {"children",
        {{{"name", "GameManager"}, {"components", {Type("DragDropCuttingGameManager")}}},
         {{"name", "Background"}, {"components", {Type("SpriteRenderer")}}}}}},
      Element("DragAndDropCutting",
              {Type("Canvas", {{"renderMode", "ScreenSpaceCamera"}, {"worldCamera", "Main Camera"}, {"planeDistance", 10}})},
              {Element("Stage", {}, stages, {}, {1920, 1080}),
               Element("AnswerButton", {Type("Image"), Type("Button")}, {}, {800, -450}, {200, 100})},
              {}, {1920, 1080})};
  for (const auto& object : extra) objects.push_back(object);
  return {{"format", 1}, {"objects", objects}};
}

struct CuttingGame : bucket_test::BucketGame {
  std::vector<std::string> logs;  // plain log lines

  explicit CuttingGame(const json& scene) : BucketGame(scene) {
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Log) logs.push_back(message);
    });
    world.Step();
  }

  DragAndDropCutting::DragDropCuttingGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<DragAndDropCutting::DragDropCuttingGameManager>();
  }
  std::string NodePath(const std::string& node) { return "DragAndDropCutting/Stage/" + Manager().ActiveStage()->name + "/NodeItems/" + node; }
  engine::SceneObject& NodeObject(const std::string& node) { return *world.Find("Stage")->FindPath(Manager().ActiveStage()->name + "/NodeItems/" + node); }
  DragAndDropCutting::DragDropCuttingNode& NodeAt(const std::string& node) {
    return *NodeObject(node).GetComponent<DragAndDropCutting::DragDropCuttingNode>();
  }
  engine::Vec2 SizeOf(const std::string& node) { return NodeObject(node).GetComponent<engine::RectTransform>()->SizeDelta(); }
  std::vector<engine::Vec3> LineOf(const std::string& node) { return NodeObject(node).GetComponent<engine::LineRenderer>()->positions; }
  engine::Vec3 PositionOf(const std::string& node) { return NodeObject(node).transform.Position(); }
  DragAndDropCutting::DragDropCuttingConnections& Connections() {
    return *world.Find("Stage")->FindPath(Manager().ActiveStage()->name + "/NodeItems")->GetComponent<DragAndDropCutting::DragDropCuttingConnections>();
  }
  /// Whether each connection of each answer is marked, answer by answer.
  std::vector<std::vector<bool>> Marks() {
    std::vector<std::vector<bool>> marks;
    for (const auto& answer : Connections().possibleAnswers) {
      marks.emplace_back();
      for (const auto& connection : answer.connections) marks.back().push_back(connection.isSuccess);
    }
    return marks;
  }

  /// Draws a line from `from` to `to` (node names, or a screen point for `to`) in `frames` moves.
  void Line(const std::string& from, const engine::InputPoint& to, int frames = 4) {
    pointer.Press(engine::InputPoint::OnObject(NodePath(from)));
    pointer.Wait(1);
    pointer.Drag(to, frames);
    pointer.Release();
    pointer.Wait(1);
  }
  void Line(const std::string& from, const std::string& to, int frames = 4) {
    Line(from, engine::InputPoint::OnObject(NodePath(to)), frames);
  }
  void Answer() {
    pointer.Press(engine::InputPoint::OnObject("DragAndDropCutting/AnswerButton"));
    pointer.Wait(1);
    pointer.Release();
    pointer.Wait(1);
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }
};

}  // namespace cutting_test
