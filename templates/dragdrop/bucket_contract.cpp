/*
 * Checks the content of a bucket scene without running it. CheckBucketContract finds the manager,
 * tests the rules that hold for the whole game, and sends each child of "Stage" through the
 * Checker. For each stage the Checker first looks for the parts that items and buckets need, then
 * builds a plain model of them and has SearchStage look for ways to win or get stuck. Missing
 * parts become errors, while doubts about winning become warnings.
 */
#include "templates/dragdrop/bucket_contract.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/pop_up.h"
#include "framework/stage_attribute.h"
#include "framework/timer.h"
#include "templates/dragdrop/bucket_game_manager.h"
#include "templates/dragdrop/bucket_item.h"
#include "templates/dragdrop/bucket_space.h"
#include "templates/dragdrop/bucket_stage_search.h"
#include "templates/dragdrop/bucket_timer_stage_handler.h"
#include "templates/dragdrop/contract_checker.h"

namespace DragAndDropBucket {

namespace {

// Adds the bucket game's rules to the shared checker, which does the reporting and supplies the
// timer and global counter checks.
class Checker : public DragAndDrop::ContractChecker {
 public:
  using ContractChecker::ContractChecker;

  // The sounds are counted only when the StageAttribute exists, so a stage without one gets a
  // single error for both.
  void Stage(const engine::SceneObject& stage, const BucketGameManager& manager) {
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)") &&
        stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
    }
    Needs<BucketTimerStageHandler>(stage, "BucketTimerStageHandler");
    const engine::SceneObject* items = Child(stage, "Item", "the stage's items");
    const engine::SceneObject* spaces = Child(stage, "Space", "the stage's buckets");
    // Both lists are looked up before this return, so a stage lacking both gets both errors in one
    // pass.
    if (!items || !spaces) return;
    for (const auto& item : items->Children()) Item(*item);
    for (const auto& space : spaces->Children()) Bucket(*space, manager);
    // Runs even if parts were reported missing above; it leaves out objects it cannot model.
    Winnable(stage, *items, *spaces, manager);
  }

  void Item(const engine::SceneObject& item) {
    Needs<BucketItem>(item, "BucketItem");
    Needs<engine::RigidBody2D>(item, "RigidBody2D");
    Needs<engine::PolygonCollider2D>(item, "PolygonCollider2D (for presses and contacts)");
    Needs<engine::SpriteRenderer>(item, "SpriteRenderer");
    Needs<engine::AudioSource>(item, "AudioSource (played when it is picked up; its clip may be empty)");
    // The position matters, not just the name: "ItemActive" as a second child is still an error.
    // The count comes first so that ChildAt(0) is asked only when a child exists.
    if (item.ChildCount() == 0 || item.ChildAt(0).name != "ItemActive") {
      Error(item, "needs \"ItemActive\" as its first child (the look of a held item)");
    } else {
      Needs<engine::SpriteRenderer>(item.ChildAt(0), "SpriteRenderer");
    }
  }

  // Checks one bucket with its named children. The tests on a child's own components run only if
  // the child was found, so a missing child gives one error and not several.
  void Bucket(const engine::SceneObject& bucket, const BucketGameManager& manager) {
    Needs<BucketSpace>(bucket, "BucketSpace");
    Needs<engine::RigidBody2D>(bucket, "RigidBody2D");
    Needs<engine::AudioSource>(bucket, "AudioSource (played when it takes an item; its clip may be empty)");
    // Any kind of 2D collider will do, but it must be on the bucket itself; the collider of its
    // wall belongs to a child and does not count here.
    if (bucket.GetComponents<engine::Collider2D>().empty()) {
      Error(bucket, "needs a collider of its own, its opening (a CircleCollider2D): without one no item reaches the bucket");
    }
    if (const auto* active = Child(bucket, "activeImage", "shown when full")) {
      Needs<engine::SpriteRenderer>(*active, "SpriteRenderer");
    }
    Child(bucket, "backImage", "hidden when full");
    Child(bucket, "frontImage", "hidden when full");
    // The wall's name is built from the bucket's: a bucket called "Red" needs a child "WallRed".
    if (const auto* wall = Child(bucket, "Wall" + bucket.name, "the wall that pushes items back")) {
      Needs<engine::PolygonCollider2D>(*wall, "PolygonCollider2D");
      Needs<engine::SpriteRenderer>(*wall, "SpriteRenderer");
    }
    if (manager.UseSpaceCounter) {
      if (const auto* counter = Child(bucket, "Counter", "UseSpaceCounter shows each bucket's counter there")) {
        Needs<engine::Canvas>(*counter, "Canvas");
        if (!DragAndDrop::FindComponentBelow<engine::Text>(*counter)) Error(*counter, "needs a Text label below it");
      }
    }
  }

  // Every order in which a child can place the stage's items, by the template's own rules.
  void Winnable(const engine::SceneObject& stage, const engine::SceneObject& items, const engine::SceneObject& spaces,
                const BucketGameManager& manager) {
    StageModel model;
    model.countBySpace = manager.CountBySpace;
    model.countByItem = manager.CountByItem;
    if (!model.countBySpace && !model.countByItem) return;  // said once for the whole game
    for (const auto& object : items.Children()) {
      // An object without a BucketItem has already been reported by Item; it is left out, so the
      // verdict covers the remaining items.
      if (const BucketItem* item = object->GetComponent<BucketItem>().Get()) {
        model.items.push_back({object->name, item->itemType, item->Value});
      }
    }
    for (const auto& object : spaces.Children()) {
      if (const BucketSpace* bucket = object->GetComponent<BucketSpace>().Get()) {
        StageModel::Bucket entry{object->name, bucket->maximumItem, {}};
        // Quotas keep their list order and repeated types stay separate records, because records
        // of the same type are used one after the other. The running counter is not copied, as the
        // model describes a stage before the first drop.
        for (const AllowedItems& record : bucket->allowedItems) entry.quotas.emplace_back(record.itemName, record.maxValue);
        model.buckets.push_back(std::move(entry));
      }
    }
    // The verdict concerns the model alone, so a change to the drop rules in the game must also
    // reach the model or the search.
    const StageVerdict verdict = SearchStage(model);
    switch (verdict.kind) {
      case StageVerdict::Kind::Winnable: break;
      // Neither a pass nor a failure: the search gave no proof, and the warning says so instead of
      // letting the stage pass silently.
      case StageVerdict::Kind::TooLarge:
        Warning(stage, "too many ways to place its " + std::to_string(model.items.size()) +
                           " items to prove the stage can always be won; not checked");
        break;
      case StageVerdict::Kind::Unwinnable:
        Warning(stage, "no order of drops wins this stage (" + WinRule(model) + ")");
        break;
      // Spells out one losing sequence. Placements of a into A and b into B with c left over read
      // "after a into A, b into B, no bucket takes c". With nothing left over, the items are all
      // placed and the stage is still not won.
      case StageVerdict::Kind::DeadEnd: {
        std::string path;
        for (const auto& [item, bucket] : verdict.placements) path += (path.empty() ? "" : ", ") + item + " into " + bucket;
        std::string left;
        for (const std::string& item : verdict.leftOver) left += (left.empty() ? "" : ", ") + item;
        Warning(stage, "a child can reach a dead end: after " + (path.empty() ? std::string("no drop") : path) +
                           (left.empty() ? std::string(", every item is placed") : ", no bucket takes " + left) +
                           ", and the stage is not won (" + WinRule(model) + ")");
        break;
      }
    }
  }

  // Needs at least one of the two flags set, which Winnable ensures by returning early; there is
  // no wording for neither.
  static std::string WinRule(const StageModel& model) {
    if (model.countBySpace && model.countByItem) return "won when every bucket is full or every item placed";
    return model.countBySpace ? "won when every bucket is full" : "won when every item is placed";
  }

};

}  // namespace

// Needs content with a scene, as the pointer is used unchecked. The manager's flags decide which
// of the optional parts are demanded.
void CheckBucketContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const BucketGameManager* manager = DragAndDrop::FindComponentInScene<BucketGameManager>(scene);
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  // A wrong name is reported but does not end the check, so the stages are still examined in the
  // same pass.
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the BucketGameManager must be on the object named \"GameManager\" (items and buckets find it by that name)");
  }
  if (!manager->CountBySpace && !manager->CountByItem) {
    check.Warning(managerObject, "neither CountBySpace nor CountByItem is set, so no stage can be won");
  }
  const engine::SceneObject* stages = DragAndDrop::FindInScene(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    // Reported against the manager, since there may be no "Stage" object to name.
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
  } else {
    for (const auto& stage : stages->Children()) check.Stage(*stage, *manager);
  }
  if (manager->UseTimer) check.Timer(scene, managerObject);
  if (manager->UseGlobalCounter) check.GlobalCounter(scene, managerObject);
}

}  // namespace DragAndDropBucket
