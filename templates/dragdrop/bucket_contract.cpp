#include "templates/dragdrop/bucket_contract.h"

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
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
#include "templates/dragdrop/bucket_timer_stage_handler.h"

namespace DragAndDropBucket {

namespace {

// Capacities past this are not checked for reachability (the check is a subset sum).
constexpr int kLargestCheckedCapacity = 100000;

const engine::SceneObject* FindIn(const engine::SceneObject& object, std::string_view name) {
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

const engine::SceneObject* Find(const engine::Scene& scene, std::string_view name) {
  for (const auto& root : scene.Roots()) {
    if (const engine::SceneObject* found = FindIn(*root, name)) return found;
  }
  return nullptr;
}

template <class T>
const T* FindComponent(const engine::SceneObject& object) {
  if (const T* own = object.GetComponent<T>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const T* found = FindComponent<T>(*child)) return found;
  }
  return nullptr;
}

class Checker {
 public:
  Checker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Error(const engine::SceneObject& object, const std::string& message) {
    m_issues.Error(m_file, object.Path(), {}, message);
  }
  void Warning(const engine::SceneObject& object, const std::string& message) {
    m_issues.Warning(m_file, object.Path(), {}, message);
  }
  template <class T>
  bool Needs(const engine::SceneObject& object, const char* what) {
    if (object.GetComponent<T>()) return true;
    Error(object, std::string("needs a ") + what);
    return false;
  }
  const engine::SceneObject* Child(const engine::SceneObject& object, const std::string& name, const char* why) {
    const engine::Ref<engine::SceneObject> child = object.FindChild(name);
    if (!child) Error(object, "needs a child \"" + name + "\" (" + why + ")");
    return child.Get();
  }

  void Stage(const engine::SceneObject& stage, const BucketGameManager& manager) {
    if (Needs<framework::StageAttribute>(stage, "StageAttribute (its winner, correct and wrong sounds)") &&
        stage.GetComponents<engine::AudioSource>().size() < 4) {
      Error(stage, "needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong");
    }
    Needs<BucketTimerStageHandler>(stage, "BucketTimerStageHandler");
    const engine::SceneObject* items = Child(stage, "Item", "the stage's items");
    const engine::SceneObject* spaces = Child(stage, "Space", "the stage's buckets");
    if (!items || !spaces) return;
    for (const auto& item : items->Children()) Item(*item);
    for (const auto& space : spaces->Children()) Bucket(*space, manager);
    Winnable(*items, *spaces, manager);
  }

  void Item(const engine::SceneObject& item) {
    Needs<BucketItem>(item, "BucketItem");
    Needs<engine::RigidBody2D>(item, "RigidBody2D");
    Needs<engine::PolygonCollider2D>(item, "PolygonCollider2D (for presses and contacts)");
    Needs<engine::SpriteRenderer>(item, "SpriteRenderer");
    if (item.ChildCount() == 0 || item.ChildAt(0).name != "ItemActive") {
      Error(item, "needs \"ItemActive\" as its first child (the look of a held item)");
    } else {
      Needs<engine::SpriteRenderer>(item.ChildAt(0), "SpriteRenderer");
    }
  }

  void Bucket(const engine::SceneObject& bucket, const BucketGameManager& manager) {
    Needs<BucketSpace>(bucket, "BucketSpace");
    Needs<engine::RigidBody2D>(bucket, "RigidBody2D");
    if (const auto* active = Child(bucket, "activeImage", "shown when full")) {
      Needs<engine::SpriteRenderer>(*active, "SpriteRenderer");
    }
    Child(bucket, "backImage", "hidden when full");
    Child(bucket, "frontImage", "hidden when full");
    if (const auto* wall = Child(bucket, "Wall" + bucket.name, "the wall that pushes items back")) {
      Needs<engine::PolygonCollider2D>(*wall, "PolygonCollider2D");
      Needs<engine::SpriteRenderer>(*wall, "SpriteRenderer");
    }
    if (manager.UseSpaceCounter) {
      if (const auto* counter = Child(bucket, "Counter", "UseSpaceCounter shows each bucket's counter there")) {
        Needs<engine::Canvas>(*counter, "Canvas");
        if (!FindComponent<engine::Text>(*counter)) Error(*counter, "needs a Text label below it");
      }
    }
  }

  // A bucket fills only at exactly its capacity, from the items of its stage that it allows
  // (each type up to the sum of its quotas); an item is placed only into a bucket that allows it
  // and has room for it.
  void Winnable(const engine::SceneObject& items, const engine::SceneObject& spaces, const BucketGameManager& manager) {
    std::vector<const BucketItem*> stageItems;
    for (const auto& object : items.Children()) {
      if (const BucketItem* item = object->GetComponent<BucketItem>().Get()) stageItems.push_back(item);
    }
    std::vector<const BucketSpace*> buckets;
    for (const auto& object : spaces.Children()) {
      if (const BucketSpace* bucket = object->GetComponent<BucketSpace>().Get()) buckets.push_back(bucket);
    }
    if (manager.CountBySpace) {
      for (const BucketSpace* bucket : buckets) {
        if (!CanFill(*bucket, stageItems)) {
          Warning(bucket->Object(), "capacity " + std::to_string(bucket->maximumItem) +
                                        " cannot be reached exactly by the values of the items it allows, so the stage "
                                        "cannot be won");
        }
      }
    }
    if (manager.CountByItem) {
      for (const BucketItem* item : stageItems) {
        bool taken = false;
        for (const BucketSpace* bucket : buckets) taken = taken || (Allows(*bucket, item->itemType) && item->Value <= bucket->maximumItem);
        if (!taken) Warning(item->Object(), "no bucket of the stage takes this item, so the stage cannot be won");
      }
    }
  }

  static bool Allows(const BucketSpace& bucket, const std::string& type) {
    if (bucket.allowedItems.empty()) return true;
    for (const AllowedItems& record : bucket.allowedItems) {
      if (record.itemName == type) return true;
    }
    return false;
  }

  static bool CanFill(const BucketSpace& bucket, const std::vector<const BucketItem*>& items) {
    const int capacity = bucket.maximumItem;
    if (capacity <= 0) return false;
    if (capacity > kLargestCheckedCapacity) return true;
    std::map<std::string, int> quota;  // per type; absent: no limit
    for (const AllowedItems& record : bucket.allowedItems) quota[record.itemName] += record.maxValue;
    std::map<std::string, std::vector<int>> valuesByType;
    for (const BucketItem* item : items) {
      if (item->Value < 0) return true;  // negative values: too unusual to judge
      if (item->Value > 0 && Allows(bucket, item->itemType)) valuesByType[item->itemType].push_back(item->Value);
    }
    std::vector<bool> reachable(static_cast<std::size_t>(capacity) + 1, false);
    reachable[0] = true;
    for (const auto& [type, values] : valuesByType) {
      const auto limit = quota.find(type);
      const int cap = limit == quota.end() ? capacity : std::min(capacity, limit->second);
      std::vector<bool> own(static_cast<std::size_t>(cap) + 1, false);
      own[0] = true;
      for (int value : values) {
        for (int sum = cap; sum >= value; --sum) own[sum] = own[sum] || own[sum - value];
      }
      std::vector<bool> next(reachable.size(), false);
      for (int a = 0; a <= capacity; ++a) {
        if (!reachable[a]) continue;
        for (int b = 0; b <= cap && a + b <= capacity; ++b) {
          if (own[b]) next[a + b] = true;
        }
      }
      reachable = std::move(next);
    }
    return reachable[capacity];
  }

  void Timer(const engine::Scene& scene, const engine::SceneObject& managerObject) {
    const engine::SceneObject* timer = Find(scene, "Timer");
    if (!timer || !timer->GetComponent<framework::timer::Timer>()) {
      Error(managerObject, "UseTimer needs an object \"Timer\" with a Timer");
    } else if (const auto* text = Child(*timer, "TimerText", "the countdown's label")) {
      Needs<engine::Text>(*text, "Text");
    }
    const engine::SceneObject* popUp = Find(scene, "PopUp");
    if (!popUp || !popUp->GetComponent<framework::popUp::PopUp>()) {
      Error(managerObject, "UseTimer needs an object \"PopUp\" with a PopUp");
    } else if (const auto* button = Child(*popUp, "PopUpButton", "resets the stage after a time-out")) {
      Needs<engine::Button>(*button, "Button");
    }
  }

  void GlobalCounter(const engine::Scene& scene, const engine::SceneObject& managerObject) {
    const engine::SceneObject* counter = Find(scene, "GlobalCounter");
    if (!counter) {
      Error(managerObject, "UseGlobalCounter needs an object \"GlobalCounter\"");
    } else if (counter->ChildCount() == 0 || !counter->ChildAt(0).GetComponent<engine::Text>()) {
      Error(*counter, "needs a Text label on its first child");
    }
  }

 private:
  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

const BucketGameManager* FindManager(const engine::SceneObject& object) {
  if (const BucketGameManager* own = object.GetComponent<BucketGameManager>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const BucketGameManager* found = FindManager(*child)) return found;
  }
  return nullptr;
}

}  // namespace

void CheckBucketContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  const engine::Scene& scene = *content.scene;
  const BucketGameManager* manager = nullptr;
  for (const auto& root : scene.Roots()) {
    if (!manager) manager = FindManager(*root);
  }
  if (!manager) return;
  Checker check(file, issues);
  const engine::SceneObject& managerObject = manager->Object();
  if (managerObject.name != "GameManager") {
    check.Error(managerObject, "the BucketGameManager must be on the object named \"GameManager\" (items and buckets find it by that name)");
  }
  if (!manager->CountBySpace && !manager->CountByItem) {
    check.Warning(managerObject, "neither CountBySpace nor CountByItem is set, so no stage can be won");
  }
  const engine::SceneObject* stages = Find(scene, "Stage");
  if (!stages || stages->ChildCount() == 0) {
    check.Error(managerObject, "the scene needs an object \"Stage\" with the stages as its children");
  } else {
    for (const auto& stage : stages->Children()) check.Stage(*stage, *manager);
  }
  if (manager->UseTimer) check.Timer(scene, managerObject);
  if (manager->UseGlobalCounter) check.GlobalCounter(scene, managerObject);
}

}  // namespace DragAndDropBucket
