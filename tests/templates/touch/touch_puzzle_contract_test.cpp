// What `player validate` tells an author about a memory-game scene.
#include "templates/touch/interactive_touch_puzzle_contract.h"

#include <gtest/gtest.h>

#include "tests/templates/touch/touch_contract.h"
#include "tests/templates/touch/touch_puzzle_game.h"

namespace touch_test {
namespace {

// Runs the memory-game scene check on descriptions broken on purpose and compares the full list of
// issues, texts and order included, without starting a game. The first test also shows that an
// unchanged scene passes. The edits reach into the JSON by index, so they depend on the order in
// which the scene builders add objects, children and components.
std::vector<std::string> Check(const json& scene) {
  return CheckWith(IntTouchPuzzle::CheckInteractiveTouchPuzzleContract, scene);
}

TEST(TouchPuzzleContract, EveryPairNeedsTwoCardsOfDifferentNamesAndEveryCardItsParts) {
  EXPECT_EQ(Check(PuzzleScene({2, 3})), std::vector<std::string>{});

  json scene = PuzzleScene({3});
  // Root 3 is Stage; below it come the first stage and its ItemPair, whose children are the pairs.
  json& pairs = scene["objects"][3]["children"][0]["children"][0]["children"];
  pairs[0]["children"].erase(1);                            // P1 loses a card
  pairs[1]["children"][1]["name"] = "P2a";                  // P2's cards share a name
  // Its cards keep the names P3a and P3b, so their issues appear under P2/P3a.
  pairs[2]["name"] = "P2";                                  // two pairs named P2
  // Component 0 is the SpriteRenderer, 1 the BoxCollider2D.
  pairs[2]["children"][0]["components"].erase(1);           // a card without its collider
  pairs[2]["children"][0]["children"] = json::array();      // nor its other face
  const std::string at = "error: scenes/test.json: Stage/Stage1/ItemPair/";
  EXPECT_EQ(Check(scene), (std::vector<std::string>{
                              at + "P1: a pair needs exactly two cards, not 1 (the stage is won when every pair is found)",
                              at + "P2: the two cards of a pair need different names",
                              at + "P2: another pair has the name \"P2\"; cards match by their pair's name",
                              at + "P2/P3a: needs a 2D collider (the card is pressed through it)",
                              at + "P2/P3a: needs a first child with a SpriteRenderer (the other face)",
                          }));
}

TEST(TouchPuzzleContract, AStageNeedsItsPairs) {
  json scene = PuzzleScene({1});
  // ItemPair itself stays, empty, so the issue is about the pairs and not about a container that
  // is absent.
  scene["objects"][3]["children"][0]["children"][0]["children"] = json::array();
  EXPECT_EQ(Check(scene), std::vector<std::string>{
                              "error: scenes/test.json: Stage/Stage1/ItemPair: holds no pair, so the stage cannot be won"});
}

}  // namespace
}  // namespace touch_test
