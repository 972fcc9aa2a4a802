/*
 * Checks that each stage of the memory game can be played to its end. From the manager it goes to
 * the stages, then to each stage's pairs and on to the single cards. The pair rules matter because
 * the manager wins a stage only when the count of found pairs equals the number of children under
 * "ItemPair", so one pair that cannot be found blocks the stage.
 */
#include "templates/touch/interactive_touch_puzzle_contract.h"

#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "templates/touch/interactive_touch_puzzle_game_manager.h"
#include "templates/touch/interactive_touch_puzzle_item.h"
#include "templates/touch/touch_scene_checker.h"

namespace IntTouchPuzzle {

namespace {

void CheckCard(touch::TouchSceneChecker& check, const engine::SceneObject& card) {
  check.Needs<InteractiveTouchPuzzleItem>(card, "InteractiveTouchPuzzleItem");
  check.Needs<engine::SpriteRenderer>(card, "SpriteRenderer (the face shown at the start)");
  check.Needs<engine::Collider2D>(card, "2D collider (the card is pressed through it)");
  check.Needs<engine::AudioSource>(card, "AudioSource (the flip sound)");
  check.Needs<engine::ParticleSystem>(card, "ParticleSystem (sparkles when its pair is found)");
  // The count guards ChildAt(0), and a card without children gets the same message as one whose
  // first child has no renderer.
  if (card.ChildCount() == 0 || !card.ChildAt(0).GetComponent<engine::SpriteRenderer>()) {
    check.Error(card, "needs a first child with a SpriteRenderer (the other face)");
  }
}

void CheckPairs(touch::TouchSceneChecker& check, const engine::SceneObject& pairs) {
  std::set<std::string> names;
  for (const auto& pair : pairs.Children()) {
    // insert() reports false for a name already in the set, so the first pair of that name passes
    // and each later one is reported.
    if (!names.insert(pair->name).second) {
      check.Error(*pair, "another pair has the name \"" + pair->name + "\"; cards match by their pair's name");
    }
    // Testing the count first means both cards exist when their names are compared in the other
    // branch.
    if (pair->ChildCount() != 2) {
      check.Error(*pair, "a pair needs exactly two cards, not " + std::to_string(pair->ChildCount()) +
                             " (the stage is won when every pair is found)");
    } else if (pair->ChildAt(0).name == pair->ChildAt(1).name) {
      check.Error(*pair, "the two cards of a pair need different names");
    }
    // Cards are checked whatever the pair's count was, so a pair of three still has all three
    // looked at.
    for (const auto& card : pair->Children()) CheckCard(check, *card);
  }
  // A duplicate leaves its name in the set, so the set is empty only when there was no pair at
  // all.
  if (names.empty()) check.Error(pairs, "holds no pair, so the stage cannot be won");
}

}  // namespace

void CheckInteractiveTouchPuzzleContract(const engine::SceneContent& content, std::string_view file,
                                         engine::ContentIssues& issues) {
  touch::TouchSceneChecker check(*content.scene, file, issues);
  const InteractiveTouchPuzzleGameManager* manager = check.FindComponent<InteractiveTouchPuzzleGameManager>();
  if (!manager) return;
  const engine::SceneObject* stages = check.Stages(manager->Object(), "InteractiveTouchPuzzleGameManager");
  if (!stages) return;
  for (const auto& stage : stages->Children()) {
    check.StageSounds(*stage);
    if (const engine::SceneObject* pairs = check.Child(*stage, "ItemPair", "the stage's pairs of cards")) CheckPairs(check, *pairs);
  }
}

}  // namespace IntTouchPuzzle
