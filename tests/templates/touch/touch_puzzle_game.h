#pragma once

// Memory-game stages for the tests: pairs of cards in the world, pressed through their colliders.

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "templates/touch/interactive_touch_puzzle_game_manager.h"
#include "templates/touch/interactive_touch_puzzle_item.h"
#include "tests/templates/touch/touch_game.h"

namespace touch_test {

inline json Card(const std::string& name, float x, float y) {
  return {{"name", name},
          {"transform", {{"position", {x, y}}}},
          {"components", {Type("SpriteRenderer"), Type("BoxCollider2D", {{"size", {1.5, 1.5}}}), Audio("tap"),
                          Type("ParticleSystem", {{"playOnStart", false}}), Type("InteractiveTouchPuzzleItem")}},
          {"children", {{{"name", "Back"}, {"components", {Type("SpriteRenderer")}}}}}};
}

/// A stage of `pairs` pairs named "P1" … with the cards "P1a" and "P1b", laid out in a grid.
inline json PuzzleStage(int number, int pairs) {
  std::vector<json> list;
  for (int pair = 1; pair <= pairs; ++pair) {
    const std::string name = "P" + std::to_string(pair);
    const float x = -7.0f + 2.0f * static_cast<float>(pair);
    list.push_back({{"name", name}, {"children", {Card(name + "a", x, 2), Card(name + "b", x, -2)}}});
  }
  return {{"name", "Stage" + std::to_string(number)},
          {"components", StageSounds()},
          {"children", {{{"name", "ItemPair"}, {"children", json(list)}}}}};
}

inline json PuzzleScene(const std::vector<int>& pairsPerStage, const json& flags = json::object()) {
  std::vector<json> stages;
  for (std::size_t i = 0; i < pairsPerStage.size(); ++i) stages.push_back(PuzzleStage(static_cast<int>(i) + 1, pairsPerStage[i]));
  return Scene("InteractiveTouchPuzzleGameManager", flags, stages, {}, {ProgressionBar()}, false);
}

struct TouchPuzzleGame : TouchGame {
  using TouchGame::TouchGame;

  IntTouchPuzzle::InteractiveTouchPuzzleGameManager& Manager() {
    return *world.Find("GameManager")->GetComponent<IntTouchPuzzle::InteractiveTouchPuzzleGameManager>();
  }
  std::string StageName() { return Manager().ActiveStage() ? Manager().ActiveStage()->name : "none"; }
  std::string CardPath(const std::string& card) { return "Stage/" + StageName() + "/ItemPair/" + card.substr(0, card.size() - 1) + "/" + card; }
  /// Presses and releases the card of the active stage in one frame ("P1a").
  void Press(const std::string& card) {
    pointer.Press(engine::InputPoint::OnObject(CardPath(card)));
    pointer.Release();
    Frames(1);
  }
  IntTouchPuzzle::InteractiveTouchPuzzleItem& CardAt(const std::string& card) {
    return *world.Find("Stage")->FindPath(CardPath(card).substr(6))->GetComponent<IntTouchPuzzle::InteractiveTouchPuzzleItem>();
  }
  /// The card shows its front face, upright.
  bool FaceDown(const std::string& card) {
    auto& item = CardAt(card);
    return item.frontImage->IsEnabled() && !item.backImage->IsEnabled();
  }
  IntTouchPuzzle::TouchPuzzleState& Puzzle() { return world.State<IntTouchPuzzle::TouchPuzzleState>(); }
  /// A wrong pair: two cards of different pairs, then the time they take to turn back.
  void WrongPair(const std::string& first, const std::string& second) {
    Press(first);
    Press(second);
    Seconds(1.5);
  }
};

}  // namespace touch_test
