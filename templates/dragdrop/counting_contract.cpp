/*
 * Walks a loaded scene and reports where it breaks what the counting game's components look up at
 * run time. The entry function finds the manager and hands the scene to a checker, which gathers
 * the tagged stages, reads their numbers and then descends into the sounds, items, spaces and
 * instruction buttons of each numbered one. Missing parts are errors; a stage that cannot be
 * judged or won is a warning. The last step for a stage is arithmetic: a bounded search tries to
 * split the item values among the space targets. The scene is only read, and most checks go on
 * after a fault, so one pass can report several.
 */
#include "templates/dragdrop/counting_contract.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/text_format.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "templates/dragdrop/contract_checker.h"
#include "templates/dragdrop/counting_collision_event.h"
#include "templates/dragdrop/counting_game_manager.h"
#include "templates/dragdrop/counting_instruction.h"
#include "templates/dragdrop/counting_item.h"
#include "templates/dragdrop/counting_space_attribute.h"
#include "templates/dragdrop/counting_stage_attribute.h"

namespace {

// Beyond this many steps, or items in a stage, the share-out search gives up and says nothing.
constexpr int kMostSearchSteps = 200000;
// The search recurses once per item, so this also bounds its depth: 40 items need at most 41
// nested calls.
constexpr std::size_t kMostSearchedItems = 40;

// Visits the object itself first and then each child's whole subtree, so a parent comes before its
// descendants.
void Walk(const engine::SceneObject& object, const std::function<void(const engine::SceneObject&)>& visit) {
  visit(object);
  for (const auto& child : object.Children()) Walk(*child, visit);
}

// Root itself is not tested, only what lies below it. The pointers are borrowed from the scene and
// hold only as long as its objects do.
std::vector<const engine::SceneObject*> Below(const engine::SceneObject& root, const std::function<bool(const engine::SceneObject&)>& wanted) {
  std::vector<const engine::SceneObject*> found;
  for (const auto& child : root.Children()) {
    Walk(*child, [&](const engine::SceneObject& object) {
      if (wanted(object)) found.push_back(&object);
    });
  }
  return found;
}

// The separator goes in only once there is text: {5, 3, 2} becomes "5, 3, 2", and an empty list
// gives an empty string.
std::string Listed(const std::vector<int>& numbers) {
  std::string out;
  for (const int number : numbers) out += (out.empty() ? "" : ", ") + std::to_string(number);
  return out;
}

bool HasCollider(const engine::SceneObject& object) { return !object.GetComponents<engine::Collider2D>().empty(); }

// Whether the item values can be shared out among the spaces so that each space's sum is its
// target; every item is counted somewhere before a stage is judged. Values and targets are
// non-negative, the values sorted from the largest.
class ShareOut {
 public:
  ShareOut(std::vector<int> values, std::vector<int> targets) : m_values(std::move(values)), m_left(std::move(targets)) {}

  /// True or false when the search ends, none when it gives up.
  std::optional<bool> Possible() {
    // Place returns false both for a finished search without a solution and for one cut short; the
    // step count tells the two apart.
    const bool found = Place(0);
    if (m_steps > kMostSearchSteps) return std::nullopt;
    return found;
  }

 private:
  // Depth-first search with backtracking: the item goes into a space with enough room, the rest is
  // tried recursively, and the room is given back. Values {3, 2, 2, 1} and targets {4, 4}: 3
  // leaves {1, 4}, the first 2 fits only the second space and leaves {1, 2}, the next 2 leaves {1,
  // 0}, and 1 leaves {0, 0}, which is a solution.
  bool Place(std::size_t item) {
    if (item == m_values.size()) return std::all_of(m_left.begin(), m_left.end(), [](int left) { return left == 0; });
    if (++m_steps > kMostSearchSteps) return false;
    std::set<int> tried;  // spaces with the same room left are the same choice
    for (int& left : m_left) {
      // With {4, 4} left, an item that failed in the first space is not tried in the second, as
      // that only swaps the two. Rooms too small are skipped before they are recorded.
      if (left < m_values[item] || !tried.insert(left).second) continue;
      left -= m_values[item];
      const bool found = Place(item + 1);
      // Undone on success and failure alike, before the loop moves on, so the next space and the
      // caller see the room as it was.
      left += m_values[item];
      if (found) return true;
      // Past the limit every level returns at once instead of trying its remaining spaces.
      if (m_steps > kMostSearchSteps) return false;
    }
    return false;
  }

  std::vector<int> m_values;
  std::vector<int> m_left;
  int m_steps = 0;
};

// Adds the counting game's rules to the shared checks. Stages is the way in; the private methods
// each look at one kind of object and rely on being called from there, some of them only after an
// earlier check has passed.
class Checker : public DragAndDrop::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  // Works in two passes: all tagged objects are gathered first, because the number of stages sets
  // the range of numbers that must exist, and only then is each one numbered and checked.
  void Stages(const engine::Scene& scene, const engine::SceneObject& managerObject) {
    std::vector<const engine::SceneObject*> stages;
    for (const auto& root : scene.Roots()) {
      Walk(*root, [&](const engine::SceneObject& object) {
        if (object.tag == "Stage") stages.push_back(&object);
      });
    }
    if (stages.empty()) {
      Error(managerObject, "the scene has no stages: objects tagged \"Stage\" named Stage1, Stage2, ...");
      return;
    }
    std::map<int, const engine::SceneObject*> numbered;
    for (const engine::SceneObject* stage : stages) {
      NeedsActive(*stage);
      int number = 0;
      try {
        // The same parse as in the manager's OnCreate, where nothing catches a failure. "Stage12"
        // gives 12.
        number = engine::ParseInt32(engine::RemoveAll(stage->name, "Stage"));
      } catch (const std::exception&) {
        // The contents of such a stage are not checked, but it still counts in the total, so the
        // loop below also finds at least one number missing.
        Error(*stage, "is tagged \"Stage\" but its name is not \"Stage\" followed by its number");
        continue;
      }
      // The map keeps the first stage of a number; the second is reported, and its contents are
      // still checked.
      if (!numbered.emplace(number, stage).second) Error(*stage, "has the number of another stage; one of them is never shown");
      Stage(*stage);
    }
    // With n stages, finding every number from 1 to n also proves that none lies outside. Stage1,
    // Stage2 and Stage4 make n = 3, so 3 is reported missing.
    for (int number = 1; number <= static_cast<int>(stages.size()); ++number) {
      if (!numbered.count(number)) {
        Error(managerObject, "no stage is named Stage" + std::to_string(number) + ": stages are numbered 1 to " +
                                 std::to_string(stages.size()) + " without a gap, and the game stops at the missing one");
      }
    }
  }

 private:
  void Stage(const engine::SceneObject& stage) {
    // Sounds reads the attribute without testing for it, so it runs only when the attribute is
    // there.
    if (Needs<DragDropCountingStageAttribute>(stage, "DragDropCountingStageAttribute")) Sounds(stage);
    for (const auto& child : stage.Children()) {
      // The manager puts an outline on the first child of exactly these canvases when it sets the
      // stage up; one without a CanvasScaler is passed over there and here.
      if (engine::StartsWith(child->name, "Counter") && child->GetComponent<engine::CanvasScaler>() && child->ChildCount() == 0) {
        Error(*child, "is a counter canvas with a CanvasScaler, so it needs its label as its first child");
      }
    }
    // Gathered by tag or by component, so an object with only one of the two is still found and
    // told what it lacks. Spaces are gathered the same way.
    const auto items = Below(stage, [](const engine::SceneObject& object) {
      return object.tag == "Item" || object.GetComponent<DragDropCountingItem>();
    });
    const auto spaces = Below(stage, [](const engine::SceneObject& object) {
      return object.tag == "Space" || object.GetComponent<DragDropCountingSpaceAttribute>();
    });
    for (const engine::SceneObject* item : items) Item(*item);
    for (const engine::SceneObject* space : spaces) Space(*space, stage);
    for (const engine::SceneObject* button : Below(stage, [](const engine::SceneObject& object) {
           return static_cast<bool>(object.GetComponent<DragDropCountingInstruction>());
         })) {
      Instruction(*button, stage);
    }
    Winnable(stage, items, spaces);
  }

  void Sounds(const engine::SceneObject& stage) {
    if (stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources: instruction, winner, loser and the counter's voice");
    }
    const DragDropCountingStageAttribute& attribute = *stage.GetComponent<DragDropCountingStageAttribute>();
    // Clips and keys pair up by index, so a clip past the last key has no key to be found by.
    // Spare keys are not reported.
    if (attribute.counterAudioKey.size() < attribute.counterAudio.size()) {
      Error(stage, "counterAudio has " + std::to_string(attribute.counterAudio.size()) + " clips but counterAudioKey only " +
                       std::to_string(attribute.counterAudioKey.size()) + " keys");
    }
    std::set<std::string> keys;
    for (std::size_t i = 0; i < attribute.counterAudioKey.size() && i < attribute.counterAudio.size(); ++i) {
      const std::string& key = attribute.counterAudioKey[i];
      if (!keys.insert(key).second) Error(stage, "counterAudioKey holds \"" + key + "\" twice");
      bool isCount = false;
      try {
        // The number must print back as the very same text: "3" passes, while "03" does not, since
        // 3 prints as "3". A key that is no number throws and leaves the flag false.
        isCount = std::to_string(engine::ParseInt32(key)) == key;
      } catch (const std::exception&) {
      }
      if (!isCount) Warning(stage, "the counterAudioKey \"" + key + "\" is never spoken: a count is looked up in plain decimal (\"3\")");
    }
  }

  void Item(const engine::SceneObject& item) {
    if (item.tag != "Item") {
      Error(item, "carries a DragDropCountingItem but is not tagged \"Item\", so its stage is judged without it");
    }
    Needs<DragDropCountingItem>(item, "DragDropCountingItem");
    const engine::Ref<engine::SpriteRenderer> picture = item.GetComponent<engine::SpriteRenderer>();
    if (!picture || !picture->sprite) {
      Error(item, "needs a SpriteRenderer with a sprite: the item's collider is made from it, and without one it cannot be picked up");
    }
    // Dragging and releasing the item use its body without testing for it.
    Needs<engine::RigidBody2D>(item, "RigidBody2D (it follows the pointer as a body)");
    // At its start the item takes the renderer of its first child and switches it off, so both the
    // child and the renderer must exist. The child count is tested first because ChildAt(0) needs
    // a child.
    if (item.ChildCount() == 0) {
      Error(item, "needs a first child with a SpriteRenderer (the look of a held item)");
    } else {
      Needs<engine::SpriteRenderer>(item.ChildAt(0), "SpriteRenderer (the look of a held item)");
    }
  }

  void Space(const engine::SceneObject& space, const engine::SceneObject& stage) {
    if (space.tag != "Space") {
      Error(space, "carries a DragDropCountingSpaceAttribute but is not tagged \"Space\", so its stage is judged without it");
    }
    if (space.Parent().Get() != &stage) Error(space, "must be a direct child of its stage, whose sounds it uses");
    // What follows reads the attribute, so a space without it is left here; a wrong tag or parent
    // does not end the check.
    if (!Needs<DragDropCountingSpaceAttribute>(space, "DragDropCountingSpaceAttribute")) return;
    if (!space.GetComponent<DragDropCountingSpaceAttribute>()->counterText) Error(space, "needs its counterText label");
    // The item compares the touched object's name with "WinMarker" and takes that object's parent
    // as the space, so both the name and the place matter.
    if (const engine::SceneObject* marker = Child(space, "WinMarker", "an item is counted when it touches it")) {
      if (!HasCollider(*marker)) Error(*marker, "needs a collider: an item is counted when it touches it");
    }
    // Searched at any depth, so that an event placed too deep is found and reported rather than
    // missed.
    for (const engine::SceneObject* event : Below(space, [](const engine::SceneObject& object) {
           return static_cast<bool>(object.GetComponent<DragDropCountingCollisionEvent>());
         })) {
      Highlight(*event, space);
    }
  }

  void Highlight(const engine::SceneObject& event, const engine::SceneObject& space) {
    // The event looks for both images among its parent's children, which works only right below
    // the space.
    if (event.Parent().Get() != &space) Error(event, "must be a direct child of its space");
    if (!HasCollider(event)) Error(event, "needs a collider: it lights the space up while something touches it");
    for (const char* name : {"FrontImage", "BackImage"}) {
      const engine::SceneObject* image = Child(space, name, "lit up by its DragDropCountingCollisionEvent");
      if (!image) continue;
      Needs<engine::SpriteRenderer>(*image, "SpriteRenderer");
      if (image->ChildCount() == 0) {
        Error(*image, "needs a first child with a SpriteRenderer (its lit-up look)");
      } else {
        Needs<engine::SpriteRenderer>(image->ChildAt(0), "SpriteRenderer (its lit-up look)");
      }
    }
    // The lookup goes up through the parents, so a body above the space satisfies it too. It is
    // asked only for spaces that have a highlight.
    if (!space.GetComponentInParent<engine::RigidBody2D>()) {
      Warning(space, "has no RigidBody2D: the colliders of its WinMarker and its DragDropCountingCollisionEvent then touch each "
                     "other, and the space is lit up from the start");
    }
  }

  // The button takes its stage from its direct parent, and its two looks from itself and its first
  // child.
  void Instruction(const engine::SceneObject& button, const engine::SceneObject& stage) {
    if (button.Parent().Get() != &stage) Error(button, "must be a direct child of its stage, whose instruction it plays");
    Needs<engine::SpriteRenderer>(button, "SpriteRenderer");
    if (button.ChildCount() == 0) {
      Error(button, "needs a first child with a SpriteRenderer (its pressed look)");
    } else {
      Needs<engine::SpriteRenderer>(button.ChildAt(0), "SpriteRenderer (its pressed look)");
    }
    if (!HasCollider(button)) Error(button, "needs a collider to be pressed");
  }

  // Only objects with both tag and component are weighed, since the manager finds its items and
  // spaces by tag; half-finished ones were reported before.
  void Winnable(const engine::SceneObject& stage, const std::vector<const engine::SceneObject*>& items,
                const std::vector<const engine::SceneObject*>& spaces) {
    std::vector<int> values, targets;
    for (const engine::SceneObject* item : items) {
      if (const auto counted = item->GetComponent<DragDropCountingItem>(); counted && item->tag == "Item") values.push_back(counted->ItemValue);
    }
    for (const engine::SceneObject* space : spaces) {
      if (const auto counter = space->GetComponent<DragDropCountingSpaceAttribute>(); counter && space->tag == "Space") {
        targets.push_back(counter->WinStateValue);
      }
    }
    if (values.empty()) {
      Warning(stage, "has no items, so it is never judged and the game cannot go past it");
      return;
    }
    if (targets.empty()) {
      Warning(stage, "has no spaces, so its items cannot be counted and the stage is never judged");
      return;
    }
    // Sorting through reverse iterators puts the largest value first, the order ShareOut expects.
    // Large items have the fewest places to go, so dead ends show early.
    std::sort(values.rbegin(), values.rend());
    // The 0LL start makes the sum run in long long, so large int values do not overflow it.
    const long long valueSum = std::accumulate(values.begin(), values.end(), 0LL);
    const long long targetSum = std::accumulate(targets.begin(), targets.end(), 0LL);
    // The search takes room left to shrink only, which a negative value would break; such stages
    // are judged by their sums alone.
    const bool anyNegative = std::any_of(values.begin(), values.end(), [](int v) { return v < 0; }) ||
                             std::any_of(targets.begin(), targets.end(), [](int t) { return t < 0; });
    // Every item is counted, so unequal sums settle it: 3 and 2 cannot fill 4 and 2. Equal sums
    // are not enough: 3 and 3 against 4 and 2 both make 6, but the first 3 leaves {1, 2} and the
    // second fits nowhere.
    bool possible = valueSum == targetSum;
    if (possible && !anyNegative && values.size() <= kMostSearchedItems) {
      // A search that gave up counts as possible, so a warning is given only when the
      // impossibility is proved.
      possible = ShareOut(values, targets).Possible().value_or(true);
    }
    if (!possible) {
      Warning(stage, "its items (worth " + Listed(values) + ") cannot be shared out so that every space reaches its target (" +
                         Listed(targets) + "), and every item is counted before the stage is judged, so the stage cannot be won");
    }
  }
};

}  // namespace

// Expects content.scene to be set, as it is dereferenced at once. The checker keeps a view of the
// file name and a reference to the issues, and lives only for this call.
void CheckCountingContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const DragDropCountingGameManager* manager = DragAndDrop::FindComponentInScene<DragDropCountingGameManager>(scene);
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the DragDropCountingGameManager must be on the object named \"GameManager\" (the stages find it by that name)");
  }
  check.NeedsActive(managerObject);
  check.Needs<engine::AudioSource>(managerObject, "AudioSource (the background music, lowered while an instruction plays)");
  check.Stages(scene, managerObject);
}
