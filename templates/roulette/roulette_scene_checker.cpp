/*
 * Searches a scene's object tree by name and reports a misplaced manager, missing stages, and a
 * stage short of sounds or wheels. Findings go through Error and the checks carry on, so one run
 * can report several problems.
 */
#include "templates/roulette/roulette_scene_checker.h"

#include "engine/audio/audio_source.h"

namespace roulette {

// Depth first with the object itself tested before its children, so of several objects sharing a
// name the first in tree order is returned.
const engine::SceneObject* RouletteSceneChecker::FindNamed(const engine::SceneObject& object, std::string_view name) {
  if (object.name == name) return &object;
  for (const auto& child : object.Children()) {
    if (const engine::SceneObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

void RouletteSceneChecker::CheckStages(const engine::SceneObject& manager, const engine::SceneObject* stages,
                                       const char* managerClass) {
  if (manager.name != "GameManager") {
    Error(manager, std::string("the ") + managerClass + " must be on the object named \"GameManager\" (wheels find it by that name)");
  }
  if (!stages || stages->ChildCount() == 0) {
    Error(manager, "the scene needs an object \"Stage\" with the stages as its children");
  }
}

const engine::SceneObject* RouletteSceneChecker::StageWheels(const engine::SceneObject& stage, const char* container) {
  if (stage.GetComponents<engine::AudioSource>().size() < 4) {
    Error(stage, "needs four AudioSources: instruction, winner, correct, wrong");
  }
  const engine::Ref<engine::SceneObject> wheels = stage.FindChild(container);
  // A container without wheels gives null just like a missing one, so callers need one null test
  // before walking the children.
  if (!wheels || wheels->ChildCount() == 0) {
    Error(stage, std::string("needs a child \"") + container + "\" with the wheels as its children");
    return nullptr;
  }
  return wheels.Get();
}

}  // namespace roulette
