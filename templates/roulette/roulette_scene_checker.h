#pragma once

#include <string>
#include <string_view>

#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace roulette {

/// What the roulette scene checks share: reporting against an object, required components, the
/// stage's sounds and wheels, and finding the game in a scene.
class RouletteSceneChecker {
 public:
  RouletteSceneChecker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Error(const engine::SceneObject& object, const std::string& message) {
    m_issues.Error(m_file, object.Path(), {}, message);
  }
  void Warning(const engine::SceneObject& object, const std::string& message) {
    m_issues.Warning(m_file, object.Path(), {}, message);
  }
  template <class T>
  void Needs(const engine::SceneObject& object, const char* what) {
    if (!object.GetComponent<T>()) Error(object, std::string("needs a ") + what);
  }

  /// Checks the stage's four sounds; its child `container` with at least one wheel, or null after
  /// reporting it missing.
  const engine::SceneObject* StageWheels(const engine::SceneObject& stage, const char* container = "RouletteItems");

  /// Finds the scene's game manager of class `Manager`; when there is one, reports a wrong object
  /// name or a missing "Stage", and runs `stageCheck(stage)` for each stage. Other scenes are left
  /// alone.
  template <class Manager, class StageCheck>
  void CheckGame(const engine::SceneContent& content, const char* managerClass, StageCheck&& stageCheck);

 private:
  template <class T>
  static const T* FindIn(const engine::SceneObject& object);
  static const engine::SceneObject* FindNamed(const engine::SceneObject& object, std::string_view name);
  void CheckStages(const engine::SceneObject& manager, const engine::SceneObject* stages, const char* managerClass);

  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

template <class T>
const T* RouletteSceneChecker::FindIn(const engine::SceneObject& object) {
  if (const T* own = object.GetComponent<T>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const T* found = FindIn<T>(*child)) return found;
  }
  return nullptr;
}

template <class Manager, class StageCheck>
void RouletteSceneChecker::CheckGame(const engine::SceneContent& content, const char* managerClass,
                                     StageCheck&& stageCheck) {
  const Manager* manager = nullptr;
  const engine::SceneObject* stages = nullptr;
  for (const auto& root : content.scene->Roots()) {
    if (!manager) manager = FindIn<Manager>(*root);
    if (!stages) stages = FindNamed(*root, "Stage");
  }
  if (!manager) return;
  CheckStages(manager->Object(), stages, managerClass);
  if (!stages) return;
  for (const auto& stage : stages->Children()) stageCheck(*stage);
}

}  // namespace roulette
