/*
 * Builds puzzle scenes as JSON and plays them with a simulated pointer. Piece and Hole describe
 * the objects, Stage groups them under its Item and Space containers, and Scene wraps the stages
 * in the bucket game's scene with the manager's type exchanged. PuzzleGame loads the result and
 * resolves paths against the active stage at each call, so the same calls work after a stage
 * change. Tests edit the JSON by index, so the order of components and children is part of the
 * contract.
 */
#pragma once

// A puzzle game built from a small scene description and played with the headless pointer, with
// the sounds of the bucket sample's bundle.

#include "templates/dragdrop/puzzle_game_manager.h"
#include "templates/dragdrop/puzzle_item.h"
#include "templates/dragdrop/puzzle_space.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace puzzle_test {

using bucket_test::Audio;
using bucket_test::json;
using bucket_test::Sprite;

/// A piece: a unit square drawn above the spaces, with its held look, moved by `follower` ("DragAndDropEvent" or
/// "DragAndDropEventRigidBody").
inline json Piece(const std::string& name, const std::string& type, int value, float x, float y,
                  const char* follower = "DragAndDropEvent") {
  // ItemType is what a space compares with its AlowedItem list, and Value is what the piece adds
  // to the counter. The collider is 0.9 wide, slightly smaller than the unit picture. The body is
  // kinematic without gravity, so the piece stays where it is put.
  return {{"name", name},
          {"transform", {{"position", {x, y}}}},
          {"components",
           {{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 5}}}},
            {{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Kinematic"}, {"gravityScale", 0}}}},
            {{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-0.45, -0.45}, {0.45, -0.45}, {0.45, 0.45}, {-0.45, 0.45}}}}}},
            Audio(),
            {{"type", follower}},
            {{"type", "PuzzleItem"}, {"fields", {{"Value", value}, {"ItemType", type}}}}}},
          {"children", {{{"name", "Held"}, {"components", {Sprite()}}}}}};
}

/// A space: a 3 × 3 square accepting `allowed` (every type when empty), with the drop sound.
inline json Hole(const std::string& name, float x, float y, const std::vector<std::string>& allowed = {}) {
  // PuzzleSpace has to remain component 3, because the contract tests reach its AlowedItem by that
  // index.
  return {{"name", name},
          {"transform", {{"position", {x, y}}}},
          {"components",
           {{{"type", "RigidBody2D"}, {"fields", {{"bodyType", "Static"}}}},
            {{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1.5}, {-1.5, 1.5}}}}}},
            Audio("drop"),
            {{"type", "PuzzleSpace"}, {"fields", {{"AlowedItem", allowed}}}}}}};
}

// The manager finds sounds by position: instruction, winner, an unused one, correct, wrong. The
// timer handler follows as component 5, which a test erases by index. A null winner gives a stage
// without a winner clip.
inline json Stage(int number, const std::vector<json>& pieces, const std::vector<json>& holes, float time = 0,
                  const char* winner = nullptr) {
  return {{"name", "Stage" + std::to_string(number)},
          {"components",
           {{{"type", "StageAttribute"}}, Audio(), Audio(winner), Audio("correct"), Audio("wrong"),
            {{"type", "PuzzleTimerStageHandler"}, {"fields", {{"time", time}}}}}},
          {"children", json::array({{{"name", "Item"}, {"children", json(pieces)}}, {{"name", "Space"}, {"children", json(holes)}}})}};
}

inline json Scene(const json& flags, const std::vector<json>& stages, const std::vector<json>& extra = {}) {
  json scene = bucket_test::Scene(flags, stages, extra);
  // The manager is component 0 of the first child of objects[1]. Only its type is replaced, so the
  // rest of the bucket scene is kept as built.
  scene["objects"][1]["children"][0]["components"][0]["type"] = "PuzzleGameManager";
  return scene;
}

struct PuzzleGame : bucket_test::BucketGame {
  using BucketGame::BucketGame;

  // Dereferences without a check, so the scene must contain a GameManager object with this
  // component.
  DragAndDropPuzzle::PuzzleGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<DragAndDropPuzzle::PuzzleGameManager>();
  }
  std::string StagePath() { return "Stage/" + Manager().ActiveStage()->name + "/"; }
  /// Drags the piece at `piece` ("Item/Star") to `to` in `frames` frames and lets go there.
  void Drop(const std::string& piece, const engine::InputPoint& to, int frames = 10) {
    // One frame passes between the press and the first movement, and one after the release, so
    // that the game has handled each before the next call or check.
    pointer.Press(engine::InputPoint::OnObject(StagePath() + piece));
    pointer.Wait(1);
    pointer.Drag(to, frames);
    pointer.Release();
    pointer.Wait(1);
  }
  void Drop(const std::string& piece, const std::string& hole, int frames = 10) {
    Drop(piece, engine::InputPoint::OnObject(StagePath() + hole), frames);
  }
  // The path is relative to the active stage, for example "Space/Sun". It must exist, as the
  // result is dereferenced at once.
  engine::SceneObject& At(const std::string& path) { return *world.Find("Stage")->FindPath(Manager().ActiveStage()->name + "/" + path); }
  DragAndDropPuzzle::PuzzleItem& PieceAt(const std::string& path) { return *At(path).GetComponent<DragAndDropPuzzle::PuzzleItem>(); }
  DragAndDropPuzzle::PuzzleSpace& HoleAt(const std::string& path) { return *At(path).GetComponent<DragAndDropPuzzle::PuzzleSpace>(); }
  engine::Vec3 PositionOf(const std::string& path) { return At(path).transform.Position(); }
};

}  // namespace puzzle_test
