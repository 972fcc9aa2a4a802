/*
 * Walks a puzzle scene from its PuzzleGameManager down through each stage to its pieces and
 * spaces, with errors for parts that the game code looks up and warnings for stages that cannot be
 * won. CheckPuzzleContract finds the manager and hands each child of "Stage" to a Checker, whose
 * Stage method checks pieces and spaces singly and then calls Winnable. Winnable builds a table of
 * which space accepts which piece, and the matching helpers work out how many spaces can hold a
 * piece together. The manager's CountBySpace and CountByItem flags decide what that number is
 * compared with.
 */
#include "templates/dragdrop/puzzle_contract.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/contract_checker.h"
#include "templates/dragdrop/drag_and_drop_event.h"
#include "templates/dragdrop/drag_and_drop_event_rigid_body.h"
#include "templates/dragdrop/puzzle_game_manager.h"
#include "templates/dragdrop/puzzle_item.h"
#include "templates/dragdrop/puzzle_space.h"
#include "templates/dragdrop/puzzle_timer_stage_handler.h"

namespace DragAndDropPuzzle {

namespace {

// Tries to give `space` a piece of its own, moving earlier spaces to other pieces when needed.
bool Augment(const std::vector<std::vector<bool>>& accepts, std::size_t space, std::vector<int>& spaceOf,
             std::vector<bool>& seen) {
  // With pieces A and B, let space 0 accept both and space 1 only A. Space 0 takes A first; space
  // 1 then finds A held, so the recursive call looks again for space 0, skips A as seen, and moves
  // it to B. Space 1 gets A, and both are filled.
  for (std::size_t piece = 0; piece < spaceOf.size(); ++piece) {
    if (!accepts[space][piece] || seen[piece]) continue;
    // Marking before the recursion keeps two spaces from asking each other for the same piece
    // without end.
    seen[piece] = true;
    if (spaceOf[piece] < 0 || Augment(accepts, static_cast<std::size_t>(spaceOf[piece]), spaceOf, seen)) {
      spaceOf[piece] = static_cast<int>(space);
      return true;
    }
  }
  // A failed search has changed nothing in spaceOf, since entries are written only on the way back
  // from a success.
  return false;
}

// accepts[s][i]: space s takes piece i (every row as long as the pieces). The most spaces that
// hold a piece each at the same time.
int MostPlacedAtOnce(const std::vector<std::vector<bool>>& accepts, std::size_t pieces) {
  // -1 marks a piece that no space holds yet; Augment tests for it with < 0.
  std::vector<int> spaceOf(pieces, -1);
  int placed = 0;
  for (std::size_t space = 0; space < accepts.size(); ++space) {
    // Each space searches with fresh marks: those of an earlier search would hide pieces that can
    // still be moved. A space once matched stays matched, though perhaps to another piece, so
    // placed never has to go down.
    std::vector<bool> seen(pieces, false);
    if (Augment(accepts, space, spaceOf, seen)) ++placed;
  }
  return placed;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  // Two words a and b come out as "a", "b", each in its own quotes; an empty list gives an empty
  // string.
  for (const std::string& word : words) out += (out.empty() ? "\"" : ", \"") + word + "\"";
  return out;
}

class Checker : public DragAndDrop::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  void Stage(const engine::SceneObject& stage, const PuzzleGameManager& manager) {
    // The sounds are counted only when the attribute is there, so a stage without it gets no
    // separate error about AudioSources.
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)") &&
        stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
    }
    Needs<PuzzleTimerStageHandler>(stage, "PuzzleTimerStageHandler");
    const engine::SceneObject* items = Child(stage, "Item", "the stage's pieces");
    const engine::SceneObject* spaces = Child(stage, "Space", "the stage's spaces");
    if (!items || !spaces) return;
    for (const auto& item : items->Children()) Piece(*item);
    for (const auto& space : spaces->Children()) Space(*space);
    Winnable(stage, *items, *spaces, manager);
  }

  void Piece(const engine::SceneObject& item) {
    Needs<PuzzleItem>(item, "PuzzleItem");
    Needs<engine::RigidBody2D>(item, "RigidBody2D");
    Needs<engine::PolygonCollider2D>(item, "PolygonCollider2D (for presses and contacts)");
    Needs<engine::SpriteRenderer>(item, "SpriteRenderer");
    Needs<engine::AudioSource>(item, "AudioSource (played when it is picked up; its clip may be empty)");
    if (!item.GetComponent<DragAndDrop::DragAndDropEvent>() && !item.GetComponent<DragAndDrop::DragAndDropEventRigidBody>()) {
      Error(item, "needs a DragAndDropEvent or a DragAndDropEventRigidBody (a piece does not follow the pointer by itself)");
    }
    // PuzzleItem takes child 0 for the held look, hides it at start and swaps it with the piece's
    // own sprite on press and release, so the order of the children matters.
    if (item.ChildCount() == 0) {
      Error(item, "needs a first child with a SpriteRenderer (the look of a held piece)");
    } else {
      Needs<engine::SpriteRenderer>(item.ChildAt(0), "SpriteRenderer (the look of a held piece)");
    }
  }

  void Space(const engine::SceneObject& space) {
    Needs<PuzzleSpace>(space, "PuzzleSpace");
    Needs<engine::RigidBody2D>(space, "RigidBody2D");
    Needs<engine::AudioSource>(space, "AudioSource (played when it takes a piece; its clip may be empty)");
    if (space.GetComponents<engine::Collider2D>().empty()) {
      Error(space, "needs a collider of its own: a piece is dropped on the space where its collider is");
    }
  }

  void Winnable(const engine::SceneObject& stage, const engine::SceneObject& items, const engine::SceneObject& spaces,
                const PuzzleGameManager& manager) {
    std::vector<std::string> types;
    for (const auto& object : items.Children()) {
      // Children without a PuzzleItem are left out, so a column of the table is an index into
      // types, not a child index.
      if (const PuzzleItem* piece = object->GetComponent<PuzzleItem>().Get()) types.push_back(piece->ItemType);
    }
    std::vector<std::vector<bool>> accepts;
    for (const auto& object : spaces.Children()) {
      const PuzzleSpace* space = object->GetComponent<PuzzleSpace>().Get();
      if (!space) continue;
      std::vector<bool> row;
      bool any = false;
      for (const std::string& type : types) {
        row.push_back(space->Accepts(type));
        any = any || row.back();
      }
      // With no pieces at all every space would match nothing, so this warning is held back and
      // the count below speaks for the stage.
      if (!any && !types.empty()) {
        Warning(*object, "accepts only " + Joined(space->AlowedItem) + ", and no piece of its stage has one of these types");
      }
      // A row without a single match is kept too: the space still has to be filled, so it must
      // count in accepts.size().
      accepts.push_back(std::move(row));
    }
    const int matched = MostPlacedAtOnce(accepts, types.size());
    // The space rule is tested first because CheckPuzzleCompletion also prefers it when both flags
    // are set.
    if (manager.CountBySpace) {
      if (spaces.ChildCount() == 0) {
        Warning(stage, "has no spaces, and a stage is won when every space is filled");
      } else if (matched < static_cast<int>(accepts.size())) {
        // Two spaces that both accept only A, with pieces A and B, each pass the check above, yet
        // only 1 of 2 can be filled.
        Warning(stage, "its pieces cannot fill every space at once (" + std::to_string(matched) + " of " +
                           std::to_string(accepts.size()) + " at most), so the stage cannot be won");
      }
    } else if (manager.CountByItem && matched < static_cast<int>(types.size())) {
      // A stage without pieces draws no warning here, as 0 < 0 is false; the item rule counts an
      // empty list as done.
      Warning(stage, "its pieces cannot all be placed at once (" + std::to_string(matched) + " of " + std::to_string(types.size()) +
                         " at most), so the stage cannot be won");
    }
  }
};

}  // namespace

void CheckPuzzleContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const PuzzleGameManager* manager = DragAndDrop::FindComponentInScene<PuzzleGameManager>(scene);
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the PuzzleGameManager must be on the object named \"GameManager\" (pieces find it by that name)");
  }
  if (!manager->CountBySpace && !manager->CountByItem) {
    check.Warning(managerObject, "neither CountBySpace nor CountByItem is set, so no stage can be won");
  }
  const engine::SceneObject* stages = DragAndDrop::FindInScene(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
  } else {
    for (const auto& stage : stages->Children()) check.Stage(*stage, *manager);
  }
  if (manager->UseTimer) check.Timer(scene, managerObject);
  if (manager->UseGlobalCounter) check.GlobalCounter(scene, managerObject);
}

}  // namespace DragAndDropPuzzle
