#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
class ContentIssues;
}  // namespace engine

namespace touch {

/// What the touch games' scene checks share: finding objects and components in a loaded scene
/// that has not run, and reporting faults with the object's path.
class TouchSceneChecker {
 public:
  TouchSceneChecker(const engine::Scene& scene, std::string_view file, engine::ContentIssues& issues)
      : m_scene(scene), m_file(file), m_issues(issues) {}

  void Error(const engine::SceneObject& object, const std::string& message);
  void Warning(const engine::SceneObject& object, const std::string& message);

  /// The first object named `name`, active or not, in hierarchy order; null when none.
  const engine::SceneObject* Find(std::string_view name) const;
  /// The first component T on a root or below; null when none.
  template <class T>
  const T* FindComponent() const;

  /// Reports an error unless `object` has a T; `what` says what it is for.
  template <class T>
  bool Needs(const engine::SceneObject& object, const std::string& what) {
    if (object.GetComponent<T>()) return true;
    Error(object, "needs a " + what);
    return false;
  }
  /// The child `name` of `object`, or an error saying `why` it is needed.
  const engine::SceneObject* Child(const engine::SceneObject& object, const std::string& name, const std::string& why);
  /// The named object with a T, or an error on `from` naming `why`.
  template <class T>
  const engine::SceneObject* Named(const engine::SceneObject& from, const std::string& name, const std::string& type,
                                   const std::string& why);
  /// A stage's StageAttribute with its four sounds.
  void StageSounds(const engine::SceneObject& stage);
  /// The countdown "Timer" (with its "TimerText") and the pop-up "PopUp" (with "PopUpButton")
  /// among the children of `parent`; errors on `manager`.
  void TimerAndPopUp(const engine::SceneObject& manager, const engine::SceneObject* parent);
  /// The game manager must be on "GameManager" and there must be stages under "Stage"; returns
  /// the stages' container, or null after an error.
  const engine::SceneObject* Stages(const engine::SceneObject& manager, std::string_view className);

 private:
  static const engine::SceneObject* FindIn(const engine::SceneObject& object, std::string_view name);

  const engine::Scene& m_scene;
  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

/// Any component T on `object` or below it.
template <class T>
const T* FindBelow(const engine::SceneObject& object) {
  if (const T* own = object.GetComponent<T>().Get()) return own;
  for (const auto& child : object.Children()) {
    if (const T* found = FindBelow<T>(*child)) return found;
  }
  return nullptr;
}

}  // namespace touch

template <class T>
const T* touch::TouchSceneChecker::FindComponent() const {
  for (const auto& root : m_scene.Roots()) {
    if (const T* found = FindBelow<T>(*root)) return found;
  }
  return nullptr;
}

template <class T>
const engine::SceneObject* touch::TouchSceneChecker::Named(const engine::SceneObject& from, const std::string& name,
                                                           const std::string& type, const std::string& why) {
  const engine::SceneObject* object = Find(name);
  if (!object || !object->GetComponent<T>()) {
    Error(from, why + " needs an object \"" + name + "\" with a " + type);
    return nullptr;
  }
  return object;
}
