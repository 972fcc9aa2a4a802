#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
class ContentIssues;
}  // namespace engine

namespace DragAndDrop {

/// The first object named `name` in the scene, depth first; null when there is none.
const engine::SceneObject* FindInScene(const engine::Scene& scene, std::string_view name);

/// The first `T` on the object or below it; null when there is none.
template <class T>
const T* FindComponentBelow(const engine::SceneObject& object) {
  if (const T* own = object.GetComponent<T>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const T* found = FindComponentBelow<T>(*child)) return found;
  }
  return nullptr;
}

/// The first `T` in the scene; null when there is none.
template <class T>
const T* FindComponentInScene(const engine::Scene& scene) {
  for (const auto& root : scene.Roots()) {
    if (const T* found = FindComponentBelow<T>(*root)) return found;
  }
  return nullptr;
}

/// Reports what a drag-and-drop game scene lacks, naming the object at fault: the checks that
/// the templates of this family share.
class ContractChecker {
 public:
  ContractChecker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Error(const engine::SceneObject& object, const std::string& message);
  void Warning(const engine::SceneObject& object, const std::string& message);
  /// Whether the object carries a `T`; an error "needs a(n) `what`" when it does not.
  template <class T>
  bool Needs(const engine::SceneObject& object, const char* what) {
    if (object.GetComponent<T>()) return true;
    NeedsError(object, what);
    return false;
  }
  /// The object's child `name`; an error saying `why` it is needed when there is none.
  const engine::SceneObject* Child(const engine::SceneObject& object, const std::string& name, const char* why);
  /// An error when the object is saved inactive: the game finds it by name, which sees active
  /// objects only.
  void NeedsActive(const engine::SceneObject& object);
  /// The objects "Timer" (with its sound and label) and "PopUp" (with its button) that a timed
  /// game needs.
  void Timer(const engine::Scene& scene, const engine::SceneObject& managerObject);
  /// The object "GlobalCounter" with a label on its first child.
  void GlobalCounter(const engine::Scene& scene, const engine::SceneObject& managerObject);

 private:
  void NeedsError(const engine::SceneObject& object, const char* what);

  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

}  // namespace DragAndDrop
