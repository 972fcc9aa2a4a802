/*
 * Checks a shuffle scene for the parts its items, slots and reset buttons need, and for stages
 * whose swaps cannot lead to a win. CheckShuffleContract finds the manager, passes each child of
 * "Stage" to Checker::Stage, then looks for reset buttons across the scene. Stage checks the
 * objects one by one and calls Order only when every slot has its ShuffleSpace. Order first makes
 * sure that items and starting slots pair up one to one, then compares the starting order with the
 * correct one and uses FewestSwaps to weigh the swaps needed against those allowed.
 */
#include "templates/dragdrop/shuffle_contract.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "framework/stage_attribute.h"
#include "templates/dragdrop/contract_checker.h"
#include "templates/dragdrop/drag_and_drop_event.h"
#include "templates/dragdrop/drag_and_drop_event_rigid_body.h"
#include "templates/dragdrop/shuffle_game_manager.h"
#include "templates/dragdrop/shuffle_item.h"
#include "templates/dragdrop/shuffle_reset_button.h"
#include "templates/dragdrop/shuffle_space.h"
#include "templates/dragdrop/shuffle_wt_game_manager.h"

namespace DragAndDropShuffle {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The fewest swaps that turn `from` into `to` (the same types, each once): one less than the
// length of every cycle of the rearrangement.
int FewestSwaps(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  // From A, B, C to B, C, A: slot 0 holds A, which belongs in slot 2; that holds C, which belongs
  // in slot 1; that holds B, which belongs in slot 0, already seen. One cycle of three slots gives
  // 2 swaps. An item already in place is a cycle of one and adds none.
  std::map<std::string, std::size_t> slotOf;
  for (std::size_t slot = 0; slot < to.size(); ++slot) slotOf[to[slot]] = slot;
  std::vector<bool> seen(from.size(), false);
  int swaps = 0;
  for (std::size_t start = 0; start < from.size(); ++start) {
    // Each step goes to the slot where the current item belongs. A type missing from `to` would
    // make at() throw, and a repeated one would break the cycles, so Order compares both lists
    // before it calls this.
    for (std::size_t slot = start; !seen[slot]; slot = slotOf.at(from[slot])) {
      seen[slot] = true;
      if (slot != start) ++swaps;
    }
  }
  return swaps;
}

class Checker : public DragAndDrop::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  void Stage(const engine::SceneObject& stage, bool windowsTab) {
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner sound)") &&
        stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
    }
    // Only the ShuffleWTGameManager variant needs a question window; stages of other managers are
    // not asked for one.
    if (windowsTab) QuestionWindow(stage);
    const engine::SceneObject* items = Child(stage, "Item", "the stage's items");
    const engine::SceneObject* spaces = Child(stage, "Space", "the stage's slots; without it the stage can never be won");
    if (!items || !spaces) return;
    for (const auto& item : items->Children()) {
      // This covers every direct child, item or not, while the loop below visits only objects with
      // a ShuffleItem, at whatever depth they sit.
      if (!item->GetComponent<engine::PolygonCollider2D>()) {
        Error(*item, "needs a PolygonCollider2D: every child of \"Item\" is locked by its polygon collider when the stage is won");
      }
    }
    for (const ShuffleItem* item : Items(*items)) Item(item->Object());
    bool slotsComplete = true;
    // Slot stands on the left of && so that it runs for every child; the other way round, the
    // first incomplete slot would silence the errors of those after it.
    for (const auto& space : spaces->Children()) slotsComplete = Slot(*space) && slotsComplete;
    if (slotsComplete) Order(stage, *items, *spaces);
  }

  void QuestionWindow(const engine::SceneObject& stage) {
    if (const auto* button = Child(stage, "QuestionButton", "opens the stage's question window")) {
      Needs<engine::Button>(*button, "Button");
    }
    if (const auto* window = Child(stage, "Question", "the stage's question window")) {
      const engine::Ref<engine::SceneObject> exit = window->FindPath("Panel/Exit");
      if (!exit) {
        Error(*window, "needs \"Panel/Exit\", the button that closes the window");
      } else {
        Needs<engine::Button>(*exit, "Button");
      }
    }
  }

  void Item(const engine::SceneObject& item) {
    Needs<engine::SpriteRenderer>(item, "SpriteRenderer (its normal look)");
    Needs<engine::AudioSource>(item, "AudioSource (played when it is picked up; its clip may be empty)");
    const bool follows = static_cast<bool>(item.GetComponent<DragAndDrop::DragAndDropEvent>());
    const bool followsBody = static_cast<bool>(item.GetComponent<DragAndDrop::DragAndDropEventRigidBody>());
    if (!follows && !followsBody) {
      Error(item, "needs a DragAndDropEvent or a DragAndDropEventRigidBody (an item does not follow the pointer by itself)");
    }
    // The body is asked for only when the component that moves it is present; an item with just a
    // DragAndDropEvent passes without one.
    if (followsBody) Needs<engine::RigidBody2D>(item, "RigidBody2D (its DragAndDropEventRigidBody moves it)");
    if (const auto* look = Child(item, "ActiveImage", "the look of a held or hovered item")) {
      Needs<engine::SpriteRenderer>(*look, "SpriteRenderer");
    }
  }

  bool Slot(const engine::SceneObject& slot) {
    const bool isSlot = Needs<ShuffleSpace>(slot, "ShuffleSpace");
    Needs<engine::PolygonCollider2D>(slot, "PolygonCollider2D (what a held item touches)");
    Needs<engine::RigidBody2D>(slot, "RigidBody2D");
    Needs<engine::SpriteRenderer>(slot, "SpriteRenderer (hidden when the game starts)");
    Needs<engine::AudioSource>(slot, "AudioSource (played when it takes an item; its clip may be empty)");
    // Only the ShuffleSpace decides the result, because it is all that Order reads from a slot;
    // the other missing parts do not stop the order check.
    return isSlot;
  }

  void ResetButton(const engine::SceneObject& button) {
    Needs<engine::SpriteRenderer>(button, "SpriteRenderer (its normal look)");
    Needs<engine::AudioSource>(button, "AudioSource (played when it is pressed; its clip may be empty)");
    if (button.GetComponents<engine::Collider2D>().empty()) Error(button, "needs a collider to be pressed");
    if (const auto* look = Child(button, "ActiveImage", "the look of the pressed button")) {
      Needs<engine::SpriteRenderer>(*look, "SpriteRenderer");
    }
  }

  // The stage's items as the slots look them up: every ShuffleItem under "Item", in hierarchy
  // order (a stage may be saved hidden).
  static std::vector<const ShuffleItem*> Items(const engine::SceneObject& items) {
    std::vector<const ShuffleItem*> found;
    for (const engine::Ref<ShuffleItem>& item : items.GetComponentsInChildren<ShuffleItem>(true)) found.push_back(item.Get());
    return found;
  }

  // Requires a ShuffleSpace on every child of `spaces`, which Stage makes sure of. The early
  // returns matter: each later test relies on what the earlier ones have established.
  void Order(const engine::SceneObject& stage, const engine::SceneObject& items, const engine::SceneObject& spaces) {
    std::map<std::string, int> itemsOfType;
    for (const ShuffleItem* item : Items(items)) {
      // Testing for exactly 2 reports a type once, at its second item; a third of the same type
      // adds no further error.
      if (++itemsOfType[item->ItemType] == 2) {
        Error(item->Object(), "has the ItemType " + Quoted(item->ItemType) +
                                  " of an earlier item: a slot takes only the first item of a type, so this one has no slot");
      }
    }
    std::vector<std::string> initial, correct;
    std::map<std::string, int> slotsStarting;
    // The map has one entry per type, so its size falls short of the item count as soon as two
    // items share a type: A, A, B gives 2 against 3.
    bool consistent = itemsOfType.size() == Items(items).size();
    for (const auto& object : spaces.Children()) {
      const ShuffleSpace& slot = *object->GetComponent<ShuffleSpace>();
      initial.push_back(slot.initialItem);
      correct.push_back(slot.correctItem);
      if (!itemsOfType.count(slot.initialItem)) {
        Error(*object, "its initialItem " + Quoted(slot.initialItem) + " names no item of its stage");
        consistent = false;
      } else if (++slotsStarting[slot.initialItem] == 2) {
        Error(*object, "its initialItem " + Quoted(slot.initialItem) +
                           " is already another slot's: each slot starts with an item of its own");
        consistent = false;
      }
    }
    // The loop above goes from slots to items; this one goes from items to slots. Together with
    // the tests for duplicates they prove that the starting items are exactly the stage's items,
    // one each.
    for (const auto& [type, count] : itemsOfType) {
      if (!slotsStarting.count(type)) {
        Error(stage, "no slot starts with the item of type " + Quoted(type) + ", so it has no slot to go back to");
        consistent = false;
      }
    }
    if (!consistent) return;
    // Sorted copies compare the contents without the order, and leave `initial` and `correct` in
    // slot order for FewestSwaps. Starting with A, B, C, the correct order C, A, B passes, while
    // A, A, B fails because C has no place.
    std::vector<std::string> wanted = correct;
    std::sort(wanted.begin(), wanted.end());
    std::vector<std::string> held = initial;
    std::sort(held.begin(), held.end());
    if (wanted != held) {
      Error(stage, "its slots' correctItems are not its items, one each, so no swaps can put them in order");
      return;
    }
    if (initial.size() < 2) {
      Error(stage, "has a single slot, whose item has no other slot to swap with, so it can never be won");
      return;
    }
    // A stage is judged only after a swap: one that starts in order needs a swap and its undoing.
    const int fewest = initial == correct ? 2 : FewestSwaps(initial, correct);
    // Three children allow 3 * 4 / 2 = 6 swaps. The count is of direct children, whereas the items
    // are collected at any depth.
    const int allowed = items.ChildCount() * (items.ChildCount() + 1) / 2;
    if (initial == correct) {
      Warning(stage, "starts in order: it is won only by swapping two items and swapping them back");
    }
    // When all items are direct children this cannot happen, since n items need at most n - 1
    // swaps, or 2 when they start in order. It takes grouped items: one child that holds four of
    // them allows 1 swap, but a cycle of four needs 3.
    if (fewest > allowed) {
      Warning(stage, "needs at least " + std::to_string(fewest) + " swaps but allows " + std::to_string(allowed) +
                         " (the triangular number of the children of \"Item\"), so every win counts wrong answers");
    }
  }
};

}  // namespace

void CheckShuffleContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const ShuffleGameManager* manager = DragAndDrop::FindComponentInScene<ShuffleGameManager>(scene);
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the " + manager->TypeName() +
                                   " must be on the object named \"GameManager\" (items and slots find it by that name)");
  }
  // The manager was looked up by its base type, so the cast tells which variant the scene holds;
  // null means that no question window is required.
  const bool windowsTab = dynamic_cast<const ShuffleWTGameManager*>(manager) != nullptr;
  const engine::SceneObject* stages = DragAndDrop::FindInScene(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
  } else {
    for (const auto& stage : stages->Children()) check.Stage(*stage, windowsTab);
  }
  // Reset buttons are looked for under every root, not just inside the stages, and each root is
  // tested itself after its descendants.
  for (const auto& root : scene.Roots()) {
    for (const auto& object : root->Descendants(false)) {
      if (object->GetComponent<ShuffleResetButton>()) check.ResetButton(*object);
    }
    if (root->GetComponent<ShuffleResetButton>()) check.ResetButton(*root);
  }
}

}  // namespace DragAndDropShuffle
