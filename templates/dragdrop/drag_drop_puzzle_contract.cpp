/*
 * Walks a loaded scene and reports where the placing game could not run or could not be won. It
 * finds the game manager, gathers the tagged stages and hands each to the checker, which counts
 * items by the space name they carry and compares that with what the spaces of the name take. The
 * turn numbers are then tested for an order in which all spaces can open. Findings are collected
 * in the issues object, so one pass can report several of them.
 */
#include "templates/dragdrop/drag_drop_puzzle_contract.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/text_format.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "templates/dragdrop/contract_checker.h"
#include "templates/dragdrop/drag_drop_puzzle_game_manager.h"
#include "templates/dragdrop/drag_drop_puzzle_item.h"
#include "templates/dragdrop/drag_drop_puzzle_space_attribute.h"
#include "templates/dragdrop/drag_drop_puzzle_stage_attribute.h"

namespace DragDropPuzzle {

namespace {

// Goes depth first with the object itself included, so a tagged object nested in another tagged
// one is listed too.
void Tagged(const engine::SceneObject& object, std::string_view tag, std::vector<const engine::SceneObject*>& out) {
  if (object.tag == tag) out.push_back(&object);
  for (const auto& child : object.Children()) Tagged(*child, tag, out);
}

class Checker : public DragAndDrop::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  void Stage(const engine::SceneObject& stage) {
    NeedsActive(stage);
    try {
      // Strips the word and parses the rest, as the game manager does on start: "Stage2" gives 2,
      // while "StageA" leaves "A", which is no number. The result is dropped, as only the
      // exception matters.
      engine::ParseInt32(engine::RemoveAll(stage.name, "Stage"));
    } catch (const std::exception&) {
      Error(stage, "a stage must be named \"Stage\" and its number (Stage1, Stage2 …)");
    }
    if (Needs<DragDropPuzzleStageAttribute>(stage, "DragDropPuzzleStageAttribute") &&
        stage.GetComponents<engine::AudioSource>().size() < 5) {
      Error(stage, "needs five AudioSources: instruction, winner, one not used, correct, wrong");
    }
    std::map<std::string, int> itemsFor;  // space name: items that belong there
    // Items are looked for among the direct children only, whereas WithAttribute finds spaces at
    // any depth.
    for (const auto& child : stage.Children()) {
      const DragDropPuzzleItem* item = child->GetComponent<DragDropPuzzleItem>().Get();
      if (!item) continue;
      Item(*child);
      ++itemsFor[item->spaceName];
    }
    std::map<std::string, int> needed;  // space name: items its spaces take
    std::vector<int> orders;
    std::vector<const engine::SceneObject*> spaces;
    WithAttribute(stage, spaces);
    for (const engine::SceneObject* space : spaces) {
      const DragDropPuzzleSpaceAttribute& attribute = *space->GetComponent<DragDropPuzzleSpaceAttribute>();
      Space(*space, attribute);
      // Spaces may share a name, and then their needs add up: two "Red" spaces with maxItem 2 and
      // 3 need 5 items between them.
      needed[space->name] += attribute.maxItem;
      orders.push_back(attribute.order);
      // Uses find because [] would add an entry of 0 items, which the loop over itemsFor below
      // would take for a name that items carry.
      if (itemsFor.find(space->name) == itemsFor.end()) {
        Error(*space, "no item of its stage has spaceName \"" + space->name + "\", so it can never be filled");
      }
    }
    // Needs a second pass, because the sum for a shared name is complete only after every space
    // has been added. A name without items is passed over, having been reported above as an error.
    for (const engine::SceneObject* space : spaces) {
      const auto have = itemsFor.find(space->name);
      if (have != itemsFor.end() && have->second < needed[space->name]) {
        Warning(*space, "needs " + std::to_string(needed[space->name]) + " items to be full, and its stage has " +
                            std::to_string(have->second) + " that belong in \"" + space->name + "\"; the stage cannot be won");
      }
    }
    for (const auto& entry : itemsFor) {
      const std::string& name = entry.first;
      const bool placed = std::any_of(spaces.begin(), spaces.end(), [&](const engine::SceneObject* s) { return s->name == name; });
      if (!placed) {
        Warning(stage, "has no space \"" + name + "\" for " + std::to_string(entry.second) + " of its items, which can never be placed");
      }
    }
    // A space of turn k opens once k − 1 spaces are full: in ascending order the i-th turn is at most i.
    std::sort(orders.begin(), orders.end());
    // The index starts at 0, so the limit is i + 1. Turns 1, 1, 3 pass, since two spaces can be
    // filled before the third is due; turns 1, 3 fail at i = 1, where 3 is above 2 and only one
    // space can be full. The loop stops at the first bad turn, which gives one warning per stage.
    for (std::size_t i = 0; i < orders.size(); ++i) {
      if (orders[i] < 1 || orders[i] > static_cast<int>(i) + 1) {
        Warning(stage, "the turn " + std::to_string(orders[i]) + " of a space never comes (turns start at 1, and turn k "
                       "opens once k − 1 spaces are full), so the stage cannot be won");
        break;
      }
    }
  }

 private:
  // The object itself is not tested, only what lies below it, and the search goes on inside a
  // space that was found.
  static void WithAttribute(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& out) {
    for (const auto& child : object.Children()) {
      if (child->GetComponent<DragDropPuzzleSpaceAttribute>()) out.push_back(child.Get());
      WithAttribute(*child, out);
    }
  }

  void Item(const engine::SceneObject& item) {
    if (item.tag != "Item") Error(item, "an item must be tagged \"Item\"");
    const engine::Ref<engine::SpriteRenderer> sprite = item.GetComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->sprite) Error(item, "needs a SpriteRenderer with a sprite (its collider is shaped from it)");
    Needs<engine::RigidBody2D>(item, "RigidBody2D");
    Needs<engine::AudioSource>(item, "AudioSource (played when it is picked up; its clip may be empty)");
    FirstChildSprite(item, "the look of a held item");
  }

  void Space(const engine::SceneObject& space, const DragDropPuzzleSpaceAttribute& attribute) {
    if (space.tag != "Space") Error(space, "a space must be tagged \"Space\" (a stage is won when every space so tagged is full)");
    if (attribute.maxItem < 1) Warning(space, "has maxItem " + std::to_string(attribute.maxItem) + "; it is full only once an item brings it to 0");
    const engine::SceneObject* marker = Child(space, "WinMarker", "touching it is the drop");
    if (marker && marker->GetComponents<engine::Collider2D>().empty()) Error(*marker, "needs a collider: touching it is the drop");
    for (const char* image : {"FrontImage", "BackImage"}) {
      const engine::SceneObject* part = Child(space, image, "a look of the space");
      if (!part) continue;
      Needs<engine::SpriteRenderer>(*part, "SpriteRenderer");
      FirstChildSprite(*part, "the completed look");
    }
  }

  void FirstChildSprite(const engine::SceneObject& object, const char* what) {
    // Only the first child is looked at, so a sprite on a later one does not count. The child
    // count is tested first because ChildAt(0) needs a child.
    if (object.ChildCount() == 0 || !object.ChildAt(0).GetComponent<engine::SpriteRenderer>()) {
      Error(object, std::string("needs a first child with a SpriteRenderer (") + what + ")");
    }
  }
};

}  // namespace

void CheckDragDropPuzzleContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const DragDropPuzzleGameManager* manager = DragAndDrop::FindComponentInScene<DragDropPuzzleGameManager>(scene);
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the DragDropPuzzleGameManager must be on the object named \"GameManager\"");
  }
  // The manager takes its sources by position, 0 for the music and 1 for the closing sound, so
  // both must be there in this order.
  if (managerObject.GetComponents<engine::AudioSource>().size() < 2) {
    check.Error(managerObject, "needs two AudioSources: the background music, then the game's closing sound");
  }
  std::vector<const engine::SceneObject*> stages;
  for (const auto& root : scene.Roots()) Tagged(*root, "Stage", stages);
  if (stages.empty()) check.Error(managerObject, "the scene has no stage: stages are the objects tagged \"Stage\"");
  for (const engine::SceneObject* stage : stages) check.Stage(*stage);
}

}  // namespace DragDropPuzzle
