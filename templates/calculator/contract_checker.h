#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
class ContentIssues;
}

namespace calculator {

/// What the scene checks of both keypad games share: findings reported against an object of
/// the scene, and the lookups they need on a scene that has not run.
class ContractChecker {
 public:
  ContractChecker(std::string_view file, engine::ContentIssues& issues) : m_file(file), m_issues(issues) {}

  void Error(const engine::SceneObject& object, const std::string& message);
  void Warning(const engine::SceneObject& object, const std::string& message);

  /// Reports an error unless the object has a T; `what` says why it is needed.
  template <class T>
  bool Needs(const engine::SceneObject& object, const std::string& what) {
    if (object.GetComponent<T>()) return true;
    Error(object, "needs a " + what);
    return false;
  }
  /// The direct child, or an error naming `why` it is needed.
  const engine::SceneObject* Child(const engine::SceneObject& object, const std::string& name, const std::string& why);
  /// Whether the object has `count` audio sources, else an error naming them.
  bool NeedsSounds(const engine::SceneObject& object, int count, const std::string& which);

  /// The first object of the scene with this name, at any depth, active or not.
  static const engine::SceneObject* Find(const engine::Scene& scene, std::string_view name);
  /// The first T on any object of the subtree, depth first.
  template <class T>
  static const T* FindComponent(const engine::SceneObject& object) {
    if (const T* own = object.GetComponent<T>().Get()) return own;
    for (const auto& child : object.Children()) {
      if (const T* found = FindComponent<T>(*child)) return found;
    }
    return nullptr;
  }
  template <class T>
  static const T* FindComponent(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
      if (const T* found = FindComponent<T>(*root)) return found;
    }
    return nullptr;
  }

  /// Every T of the scene, depth first.
  template <class T>
  static std::vector<const T*> FindComponents(const engine::Scene& scene) {
    std::vector<const T*> found;
    for (const auto& root : scene.Roots()) Collect(*root, found);
    return found;
  }

  /// Whether `answer` can be typed as a row of key texts.
  static bool Typeable(const std::string& answer, const std::set<std::string>& keys);
  /// The keys, as "0", "1", ..., in a readable list.
  static std::string KeyList(const std::set<std::string>& keys);

 private:
  template <class T>
  static void Collect(const engine::SceneObject& object, std::vector<const T*>& found) {
    for (const auto& component : object.GetComponents<T>()) found.push_back(component.Get());
    for (const auto& child : object.Children()) Collect(*child, found);
  }

  std::string_view m_file;
  engine::ContentIssues& m_issues;
};

}  // namespace calculator
