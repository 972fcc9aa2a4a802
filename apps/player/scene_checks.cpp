/*
 * Checks a loaded game scene for set-up faults and reports them as content errors without stopping
 * at the first. The object tree is flattened once, and that list decides whether the scene has a
 * game manager, which root objects hold stages and which objects carry a camera. The list holds
 * plain pointers into the scene, so the scene must stay alive throughout.
 */
#include "apps/player/scene_checks.h"

#include <map>
#include <string>
#include <vector>

#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/render/camera.h"
#include "framework/game_manager_component.h"
#include "framework/stage_attribute.h"

namespace player {

namespace {

// Appends the object before its children, so the list runs parent first, in the order of the tree.
// Inactive objects are included.
void Collect(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& all) {
  all.push_back(&object);
  for (const auto& child : object.Children()) Collect(*child, all);
}

bool HasGameManager(const std::vector<const engine::SceneObject*>& objects) {
  for (const engine::SceneObject* object : objects) {
    for (const auto& manager : object->GetComponents<framework::GameManager::GameManagerComponent>()) {
      // A StageAttribute also turns up in this search but does not make a scene a game scene; some
      // other manager component must be present.
      if (!dynamic_cast<const framework::StageAttribute*>(manager.Get())) return true;
    }
  }
  return false;
}

void CheckStages(const engine::SceneObject& container, std::string_view file, engine::ContentIssues& issues) {
  std::map<int, const engine::SceneObject*> numbered;
  for (const auto& stage : container.Children()) {
    int number = 0;
    try {
      // "Stage2" leaves "2" to parse; a name that leaves no number throws and is reported, and the
      // child then takes no part in the number checks.
      number = engine::ParseInt32(engine::RemoveAll(stage->name, "Stage"));
    } catch (const std::exception&) {
      issues.Error(file, stage->Path(), {}, "a child of \"Stage\" must be named \"Stage\" and its number (Stage1, Stage2 …)");
      continue;
    }
    // emplace keeps the first stage under a number, so the checks below look at that one and the
    // repeat is only reported here.
    if (!numbered.emplace(number, stage.Get()).second) {
      issues.Error(file, stage->Path(), {}, "stage number " + std::to_string(number) + " is used twice; the later stage replaces the earlier");
    }
  }
  // The count covers misnamed and repeated children too. With Stage1, Stage2 and Stage4 it is 3,
  // so the first loop reports that Stage3 is missing and the second that 4 lies outside 1 … 3.
  const int count = container.ChildCount();
  for (int number = 1; number <= count; ++number) {
    if (!numbered.count(number)) {
      issues.Error(file, container.Path(), {}, "has " + std::to_string(count) + " stages but no Stage" + std::to_string(number) +
                                                   ": stages are numbered from 1 without gaps, and the game stops at the missing one");
    }
  }
  for (const auto& [number, stage] : numbered) {
    if (number < 1 || number > count) {
      issues.Error(file, stage->Path(), {}, "stage number " + std::to_string(number) + " lies outside 1 … " + std::to_string(count));
    }
  }
  // A missing Stage1 is already reported by the loop above, so only an existing one is tested
  // here.
  if (const auto first = numbered.find(1); first != numbered.end() && !first->second->ActiveSelf()) {
    issues.Error(file, first->second->Path(), {}, "is saved inactive; the game shows Stage1 as the scene has it, so it never appears");
  }
}

void CheckMainCamera(const std::vector<const engine::SceneObject*>& objects, std::string_view file, engine::ContentIssues& issues) {
  std::vector<const engine::SceneObject*> cameras;
  for (const engine::SceneObject* object : objects) {
    if (object->GetComponent<engine::Camera>()) cameras.push_back(object);
  }
  bool tagged = false;
  for (const engine::SceneObject* camera : cameras) tagged = tagged || camera->tag == "MainCamera";
  if (tagged) return;
  for (const engine::SceneObject* camera : cameras) {
    // An untagged camera is reported only when it is clearly the main one, by its name or by being
    // the only camera. Two cameras named "Left" and "Right" pass, since nothing tells which is
    // meant.
    if (camera->name == "Main Camera" || cameras.size() == 1) {
      issues.Error(file, camera->Path(), {}, "the scene's camera needs the tag \"MainCamera\": pointer input and the game's "
                                             "screen set-up look for the main camera by that tag");
      return;
    }
  }
}

}  // namespace

void CheckGameScene(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues) {
  std::vector<const engine::SceneObject*> objects;
  for (const auto& root : content.scene->Roots()) Collect(*root, objects);
  if (!HasGameManager(objects)) return;
  for (const engine::SceneObject* object : objects) {
    // Only a root object counts as the stage container; a "Stage" deeper in the tree is left
    // alone.
    if (object->name == "Stage" && !object->Parent()) CheckStages(*object, file, issues);
  }
  CheckMainCamera(objects, file, issues);
}

}  // namespace player
