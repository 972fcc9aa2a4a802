#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/engine_errors.h"
#include "engine/core/engine_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);
class Scene;
class World;

/// A named node of a scene: own active flag, parent, ordered children and ordered components, a
/// tag and a layer. Owned by its parent, or by its scene when it is a root; it owns its children
/// and components. Hooks run only while the object is in a running scene.
class SceneObject : public EngineObject {
 public:
  explicit SceneObject(std::string objectName = "GameObject");
  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{*this};

  bool ActiveSelf() const { return m_activeSelf; }
  /// Own flag and every ancestor's flag set.
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  /// Changes the own flag; activation runs creation/enable hooks in hierarchy order, deactivation
  /// runs disable hooks and stops the subtree's routines and delayed calls.
  void SetActive(bool active);

  /// In a scene that the world is running.
  bool IsLive() const;
  bool IsDestroyPending() const { return m_destroyPending; }
  Scene* GetScene() const { return m_scene; }
  /// The running world; throws `EngineStateError` for an object outside any world.
  World& GetWorld() const;

  // Hierarchy.
  Ref<SceneObject> Parent() const { return Ref<SceneObject>(m_parent); }
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  /// The child at `index`; throws `IndexError` when out of range.
  SceneObject& ChildAt(int index) const;
  std::vector<Ref<SceneObject>> Children() const;
  /// Direct child with this exact name, active or not; null when none.
  Ref<SceneObject> FindChild(std::string_view childName) const;
  /// Follows "A/B/C" through children by name, active or not; null when any step is missing.
  Ref<SceneObject> FindPath(std::string_view path) const;
  /// All descendants in hierarchy order (depth first, child order), this object excluded.
  std::vector<Ref<SceneObject>> Descendants(bool activeOnly) const;
  /// "Root/Child/Object" from the top of the hierarchy.
  std::string Path() const;
  /// Moves under `newParent` (nullptr: a root of its scene). With `keepWorld` the world placement
  /// stays; otherwise the local values stay. Moving under one's own descendant is refused.
  void SetParent(SceneObject* newParent, bool keepWorld = true);
  void SetAsLastSibling();
  int SiblingIndex() const;

  // Components.
  /// Attaches a component; on a live active object its creation and enable hooks run inside.
  Component& AddComponent(std::unique_ptr<Component> component);
  /// Takes a detached object as the new last child; in a running scene its hooks run inside.
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(MakeComponent<T>(std::forward<Args>(args)...)));
  }
  int ComponentCount() const { return static_cast<int>(m_components.size()); }
  /// Room for this many components or children in all, for a builder that knows how many follow.
  void ReserveComponents(std::size_t count) { m_components.reserve(count); }
  void ReserveChildren(std::size_t count) { m_children.reserve(count); }
  Component& ComponentAt(int index) const;
  /// First component that is a T (derived classes count); null when none.
  template <class T>
  Ref<T> GetComponent() const;
  /// Every component that is a T, in component order.
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  /// The `index`-th component that is a T; throws `IndexError` when there are fewer.
  template <class T>
  T& GetComponentAt(int index) const;
  /// First T on this object or its descendants (hierarchy order); inactive ones only if asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  /// First T on this object or its ancestors, own object first.
  template <class T>
  Ref<T> GetComponentInParent() const;

 private:
  friend class World;
  friend class Scene;
  friend class ObjectCopier;
  friend class Component;
  friend class Transform;

  /// Visits the subtree in hierarchy order while `visit` returns true; false if it stopped early.
  template <class Visit>
  bool Walk(bool includeInactive, bool includeSelf, Visit& visit) const;
  void SetSceneRecursive(Scene* scene);
  void CollectActivation(bool active, std::vector<SceneObject*>& changed);
  void CollectActiveSubtree(std::vector<SceneObject*>& out);
  void RecomputeActivationFlags();
  void RefreshActivation();
  std::unique_ptr<SceneObject> DetachFromOwner();

  SceneObject* m_parent = nullptr;
  Scene* m_scene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyPending = false;
};

template <class Visit>
bool SceneObject::Walk(bool includeInactive, bool includeSelf, Visit& visit) const {
  if (!includeInactive && !m_activeInHierarchy) return true;
  if (includeSelf && !visit(*this)) return false;
  for (const auto& child : m_children) {
    if (!child->Walk(includeInactive, true, visit)) return false;
  }
  return true;
}

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

namespace scene_object_detail {

/// The component as a T, or null. A component of exactly the class T (the common case of a
/// lookup) is recognised by its type record's address, without the cost of a type test; where
/// a class has more than one record (a loaded module) the type test still answers. A final class
/// has no derived classes, so comparing type records answers for it alone.
template <class T>
T* As(Component* component) {
  if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
    const std::type_info& type = typeid(*component);
    if (&type == &typeid(T)) return static_cast<T*>(component);
    if constexpr (std::is_final_v<T>) return type == typeid(T) ? static_cast<T*>(component) : nullptr;
  }
  return dynamic_cast<T*>(component);
}

}  // namespace scene_object_detail

template <class T>
Ref<T> SceneObject::GetComponent() const {
  for (const auto& component : m_components) {
    if (auto* typed = scene_object_detail::As<T>(component.get())) return Ref<T>(*typed);
  }
  return {};
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
  std::vector<Ref<T>> found;
  for (const auto& component : m_components) {
    if (auto* typed = scene_object_detail::As<T>(component.get())) found.emplace_back(*typed);
  }
  return found;
}

template <class T>
T& SceneObject::GetComponentAt(int index) const {
  int seen = 0;
  for (const auto& component : m_components) {
    if (auto* typed = scene_object_detail::As<T>(component.get())) {
      if (seen++ == index) return *typed;
    }
  }
  throw IndexError("component index " + std::to_string(index) + " is out of range on '" + Path() + "' (" +
                   std::to_string(seen) + " found)");
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  auto visit = [&](const SceneObject& object) {
    found = object.GetComponent<T>();
    return !found;
  };
  Walk(includeInactive, true, visit);
  return found;
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> found;
  auto visit = [&](const SceneObject& object) {
    auto own = object.GetComponents<T>();
    found.insert(found.end(), own.begin(), own.end());
    return true;
  };
  Walk(includeInactive, true, visit);
  return found;
}

template <class T>
Ref<T> SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object; object = object->m_parent) {
    if (auto found = object->GetComponent<T>()) return found;
  }
  return {};
}

}  // namespace engine
