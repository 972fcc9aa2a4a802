#pragma once

// A placing game in turns built from a small scene description and played with the headless
// pointer, with the pictures and sounds of the puzzle sample's bundle. Its round piece is drawn
// at 67 pixels a unit, so that its visible disc is 1 unit in radius inside a square of 2.24.

#include <string>
#include <vector>

#include "templates/dragdrop/drag_drop_puzzle_game_manager.h"
#include "templates/dragdrop/drag_drop_puzzle_item.h"
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace drag_drop_puzzle_test {

using bucket_test::Audio;
using bucket_test::json;

inline json Picture(const char* image, int order, float pixelsPerUnit = 67) {
  return {{"type", "SpriteRenderer"},
          {"fields", {{"sprite", {{"path", std::string("images/") + image + ".png"}, {"pixelsPerUnit", pixelsPerUnit}}}, {"sortingOrder", order}}}};
}

/// An item belonging in `space`: the round piece with its held look, a kinematic body.
inline json Item(const std::string& name, const std::string& space, float x, float y) {
  return {{"name", name},
          {"tag", "Item"},
          {"transform", {{"position", {x, y}}}},
          {"components",
           {Picture("circle", 3), {{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Kinematic"}, {"gravityScale", 0}}}}, Audio("pick"),
            {{"type", "DragDropPuzzleItem"}, {"fields", {{"spaceName", space}}}}}},
          {"children", {{{"name", "Held"}, {"components", {Picture("circle_held", 4)}}}}}};
}

/// A space taking `items` at turn `order`: a small marker (a trigger 0.1 across) at its centre and
/// its two looks, each with its completed look.
inline json Space(const std::string& name, int items, int order, float x, float y) {
  const auto look = [](const char* part) {
    return json{{"name", part}, {"components", {Picture("hole_circle", 1, 108)}}, {"children", {{{"name", "Done"}, {"components", {Picture("square", 1, 108)}}}}}};
  };
  const json marker = {{"name", "WinMarker"},
                       {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {0.1, 0.1}}, {"isTrigger", true}}}}}}};
  return {{"name", name},
          {"tag", "Space"},
          {"transform", {{"position", {x, y}}}},
          {"components", {{{"type", "DragDropPuzzleSpaceAttribute"}, {"fields", {{"maxItem", items}, {"order", order}}}}}},
          {"children", {marker, look("FrontImage"), look("BackImage")}}};
}

inline json Stage(int number, const std::vector<json>& parts, const char* winner = "winner",
                  const std::vector<std::string>& correct = {"correct"}) {
  json correctClips = json::array();
  for (const auto& clip : correct) correctClips.push_back("sounds/" + clip + ".wav");
  return {{"name", "Stage" + std::to_string(number)},
          {"tag", "Stage"},
          {"components",
           {{{"type", "DragDropPuzzleStageAttribute"}, {"fields", {{"correctSounds", correctClips}, {"wrongSounds", {"sounds/wrong.wav"}}}}},
            Audio("instruction1"), Audio(winner), Audio(), Audio(), Audio()}},
          {"children", json(parts)}};
}

/// The camera, the game manager with its music and closing sound, its backdrop, "WinState" and
/// the stages under "Stage".
inline json Scene(const std::vector<json>& stages) {
  return {{"format", 1},
          {"objects",
           {{{"name", "Main Camera"},
             {"tag", "MainCamera"},
             {"transform", {{"position", {0, 0, -10}}}},
             {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}}}}},
            {{"name", "Game"},
             {"children",
              {{{"name", "GameManager"}, {"components", {{{"type", "DragDropPuzzleGameManager"}}, Audio("drop"), Audio("winner")}}},
               {{"name", "Background"}, {"components", {{{"type", "SpriteRenderer"}}}}},
               {{"name", "WinState"}, {"components", {Picture("star", 9)}}}}}},
            {{"name", "Stage"}, {"children", json(stages)}}}}};
}

inline std::filesystem::path PuzzleBundle() { return bucket_test::SampleBundle().parent_path().parent_path() / "puzzle" / "puzzle"; }

struct DragDropPuzzleGame : bucket_test::BucketGame {
  std::vector<std::string> logs;

  explicit DragDropPuzzleGame(const json& scene) : BucketGame(scene, PuzzleBundle()) {
    world.Log().AddHandler([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Log) logs.push_back(message);
    });
    world.Step();
  }

  DragDropPuzzle::DragDropPuzzleGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<DragDropPuzzle::DragDropPuzzleGameManager>();
  }
  std::string StageName() { return "Stage" + std::to_string(Manager().StageNumber()); }
  std::string StagePath() { return "Stage/" + StageName() + "/"; }
  /// The object at `path` below the current stage, or null.
  engine::Ref<engine::SceneObject> Find(const std::string& path) { return world.Find("Stage")->FindPath(StageName() + "/" + path); }
  DragDropPuzzle::DragDropPuzzleSpaceAttribute& SpaceAt(const std::string& name) {
    return *Find(name)->GetComponent<DragDropPuzzle::DragDropPuzzleSpaceAttribute>();
  }
  /// Drags the item `item` onto the marker of `space` in `frames` frames, holds it there for
  /// `hold` frames (the body follows the pointer a physics step behind) and lets go.
  void Drop(const std::string& item, const std::string& space, int frames = 10, int hold = 3) {
    Drop(item, engine::InputPoint::OnObject(StagePath() + space + "/WinMarker"), frames, hold);
  }
  void Drop(const std::string& item, const engine::InputPoint& to, int frames = 10, int hold = 3) {
    pointer.Press(engine::InputPoint::OnObject(StagePath() + item));
    pointer.Wait(1);
    pointer.Drag(to, frames);
    pointer.Wait(hold);
    pointer.Release();
    pointer.Wait(1);
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }
  int Played(const std::string& clip) {
    const auto clips = Clips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "sounds/" + clip + ".wav"));
  }
};

}  // namespace drag_drop_puzzle_test
