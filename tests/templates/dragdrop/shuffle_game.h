#pragma once

// An ordering game built from a small scene description and played with the headless pointer,
// with the pictures and sounds of the bucket sample's bundle.

#include <string>
#include <vector>

#include "templates/dragdrop/shuffle_game_manager.h"
#include "templates/dragdrop/shuffle_item.h"
#include "templates/dragdrop/shuffle_space.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace shuffle_test {

using bucket_test::Audio;
using bucket_test::json;

inline json Picture(const std::string& image, int order = 0, bool enabled = true) {
  return {{"type", "SpriteRenderer"},
          {"enabled", enabled},
          {"fields", {{"sprite", {{"path", "images/" + image + ".png"}, {"pixelsPerUnit", 100}}}, {"sortingOrder", order}}}};
}

inline json Square(float half) {
  return {{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-half, -half}, {half, -half}, {half, half}, {-half, half}}}}}};
}

/// An item of type `type` (its picture too), anywhere: its slot places it. `follower` is
/// "DragAndDropEvent" or "DragAndDropEventRigidBody".
inline json Item(const std::string& name, const std::string& type, const char* follower = "DragAndDropEvent") {
  json components = {Picture(type, 5), Square(0.45f), Audio("pick"), {{"type", follower}},
                     {{"type", "ShuffleItem"}, {"fields", {{"ItemType", type}}}}};
  if (std::string(follower) == "DragAndDropEventRigidBody") {
    components.push_back({{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Kinematic"}, {"gravityScale", 0}}}});
  }
  return {{"name", name},
          {"transform", {{"position", {0, 4}}}},
          {"components", components},
          {"children", {{{"name", "ActiveImage"}, {"components", {Picture(type + "_active", 5, false)}}}}}};
}

/// A slot 2.4 units wide at (x, 0), with a circle collider that the game removes.
inline json Slot(const std::string& name, float x, const std::string& initial, const std::string& correct) {
  return {{"name", name},
          {"transform", {{"position", {x, 0}}}},
          {"components",
           {{{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Static"}}}},
            Square(1.2f),
            {{"type", "CircleCollider2D"}, {"fields", {{"radius", 2}}}},
            Picture("panel", 0),
            Audio("drop"),
            {{"type", "ShuffleSpace"}, {"fields", {{"initialItem", initial}, {"correctItem", correct}}}}}}};
}

/// A stage whose slots, 3 units apart from x = -3, start with `initial` and want `correct` (item
/// types); its items are named after their types ("apple" is "Item/Apple").
inline json Stage(int number, const std::vector<std::string>& initial, const std::vector<std::string>& correct,
                  const char* winner = nullptr, const char* follower = "DragAndDropEvent") {
  json items = json::array();
  json slots = json::array();
  for (std::size_t i = 0; i < initial.size(); ++i) {
    std::string name = correct[i];
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    items.push_back(Item(name, correct[i], follower));
    slots.push_back(Slot("Slot" + std::to_string(i + 1), -3.0f + 3.0f * static_cast<float>(i), initial[i], correct[i]));
  }
  return {{"name", "Stage" + std::to_string(number)},
          {"components", {{{"type", "StageAttribute"}}, Audio(), Audio(winner), Audio("correct"), Audio("wrong")}},
          {"children", json::array({{{"name", "Item"}, {"children", items}}, {{"name", "Space"}, {"children", slots}}})}};
}

/// `stage` with the question button and its window, which starts closed.
inline json WithQuestionWindow(json stage) {
  const auto button = [](const std::string& name, std::vector<json> children = {}) {
    return json{{"name", name},
                {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}})},
                {"children", json(children)}};
  };
  const json panel = {{"name", "Panel"}, {"components", json::array({{{"type", "RectTransform"}}})}, {"children", {button("Exit")}}};
  const json window = {{"name", "Question"}, {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}})},
                       {"children", {panel}}};
  json ask = button("QuestionButton");
  ask["components"].insert(ask["components"].begin() + 1, json{{"type", "Canvas"}});
  stage["children"].push_back(ask);
  stage["children"].push_back(window);
  return stage;
}

/// The reset button below the slots.
inline json ResetButton() {
  return {{"name", "ResetButton"},
          {"transform", {{"position", {0, -3.5}}}},
          {"components", {Picture("button", 5), Square(0.5f), Audio("correct"), {{"type", "ShuffleResetButton"}}}},
          {"children", {{{"name", "ActiveImage"}, {"components", {Picture("apple_active", 5, false)}}}}}};
}

inline json Scene(const std::vector<json>& stages, const std::vector<json>& extra = {}, const char* manager = "ShuffleGameManager") {
  json scene = bucket_test::Scene(json::object(), stages, extra);
  scene["objects"][1]["children"][0]["components"][0]["type"] = manager;
  return scene;
}

struct ShuffleGame : bucket_test::BucketGame {
  using BucketGame::BucketGame;

  DragAndDropShuffle::ShuffleGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<DragAndDropShuffle::ShuffleGameManager>();
  }
  std::string StagePath() { return "Stage/" + Manager().ActiveStage()->name + "/"; }
  engine::SceneObject& At(const std::string& path) { return *world.Find("Stage")->FindPath(Manager().ActiveStage()->name + "/" + path); }
  /// Drags the item at `item` ("Item/Apple") to `to` in `frames` frames and lets go there after
  /// `hold` more frames.
  void Drop(const std::string& item, const engine::InputPoint& to, int frames = 10, int hold = 0) {
    pointer.Press(engine::InputPoint::OnObject(StagePath() + item));
    pointer.Wait(1);
    pointer.Drag(to, frames);
    pointer.Wait(hold);
    pointer.Release();
    pointer.Wait(1);
  }
  /// Drags the item that slot `from` holds onto slot `to` (1-based, left to right).
  void Swap(int from, int to, int frames = 10) {
    Drop("Item/" + Holder(from), engine::InputPoint::OnObject(StagePath() + "Space/Slot" + std::to_string(to)), frames);
  }
  /// The name of the item slot `slot` holds.
  std::string Holder(int slot) {
    return At("Space/Slot" + std::to_string(slot)).GetComponent<DragAndDropShuffle::ShuffleSpace>()->currentItem->Object().name;
  }
  /// The items' names, slot by slot.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (int slot = 1; slot <= At("Space").ChildCount(); ++slot) names.push_back(Holder(slot));
    return names;
  }
  engine::Vec3 PositionOf(const std::string& path) { return At(path).transform.Position(); }
  void Seconds(double seconds) { pointer.Wait(static_cast<int>(seconds * 60 + 0.5)); }
};

}  // namespace shuffle_test
