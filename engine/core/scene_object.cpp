/*
 * Maintains the object tree: ownership through child lists, cached activation flags, and the scene
 * pointer every node carries. Changes to the tree update these first and then tell the running
 * world, so hooks see a consistent hierarchy. `m_activeInHierarchy` is the own flag combined with
 * the parent's cached one, and has to be refreshed whenever either changes. Lookups hand out weak
 * `Ref`s or plain references, while ownership moves only as `unique_ptr`.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
  // Components first: they may still look at their object's children while going away.
  while (!m_components.empty()) m_components.pop_back();
  // Done in the body, while this object's name and transform still exist for the descendants being
  // destroyed.
  m_children.clear();
}

bool SceneObject::IsLive() const { return m_scene && m_scene->IsLive(); }

World& SceneObject::GetWorld() const {
  if (!IsLive()) throw EngineStateError("'" + Path() + "' is not in a running scene");
  return *m_scene->GetWorld();
}

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // Under an inactive parent only the own flag changes, because the combined state stays false.
  RefreshActivation();
}

void SceneObject::RefreshActivation() {
  const bool should = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
  if (should == m_activeInHierarchy) return;
  std::vector<SceneObject*> changed;
  // The whole subtree gets its new flags before the first hook runs.
  CollectActivation(should, changed);
  if (IsLive()) {
    m_scene->GetWorld()->NoteStructure();
    m_scene->GetWorld()->ActivateObjects(changed, should);
  }
}

void SceneObject::CollectActivation(bool active, std::vector<SceneObject*>& changed) {
  m_activeInHierarchy = active;
  changed.push_back(this);
  for (const auto& child : m_children) {
    // A child switched off by itself is inactive before and after, and so is everything below it;
    // its branch needs no visit.
    if (child->m_activeSelf) child->CollectActivation(active, changed);
  }
}

void SceneObject::CollectActiveSubtree(std::vector<SceneObject*>& out) {
  if (!m_activeInHierarchy) return;
  out.push_back(this);
  for (const auto& child : m_children) child->CollectActiveSubtree(out);
}

// Rebuilds the cached flags top down without running hooks, for a subtree being attached. Each
// parent is settled before its children read it.
void SceneObject::RecomputeActivationFlags() {
  m_activeInHierarchy = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
  for (const auto& child : m_children) child->RecomputeActivationFlags();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  m_scene = scene;
  for (const auto& child : m_children) child->SetSceneRecursive(scene);
}

SceneObject& SceneObject::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw IndexError("child index " + std::to_string(index) + " is out of range on '" + Path() + "' (" +
                     std::to_string(ChildCount()) + " children)");
  }
  return *m_children[static_cast<std::size_t>(index)];
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
  std::vector<Ref<SceneObject>> children;
  children.reserve(m_children.size());
  for (const auto& child : m_children) children.emplace_back(*child);
  return children;
}

Ref<SceneObject> SceneObject::FindChild(std::string_view childName) const {
  for (const auto& child : m_children) {
    if (child->name == childName) return Ref<SceneObject>(*child);
  }
  return {};
}

// Takes the first child that matches each step and does not go back: if two children are named "A"
// and only the second has a "B", "A/B" gives null. Empty steps are skipped, so "A//B" equals
// "A/B", and an empty path gives this object.
Ref<SceneObject> SceneObject::FindPath(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    Ref<SceneObject> next = current->FindChild(step);
    if (!next) return {};
    current = next.Get();
  }
  return Ref<SceneObject>(*current);
}

std::vector<Ref<SceneObject>> SceneObject::Descendants(bool activeOnly) const {
  std::vector<Ref<SceneObject>> found;
  auto visit = [&](const SceneObject& object) {
    found.emplace_back(object);
    return true;
  };
  // Starts at the children to leave this object out. If it is inactive, its descendants are too,
  // and `activeOnly` yields an empty list.
  for (const auto& child : m_children) child->Walk(!activeOnly, true, visit);
  return found;
}

std::string SceneObject::Path() const {
  if (!m_parent) return name;
  return m_parent->Path() + "/" + name;
}

// Takes this object's owning pointer out of its parent's or scene's list. The caller must keep the
// result, or the object is destroyed; `m_parent` and `m_scene` still name the old place. Null
// means no list owned it.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  auto take = [this](std::vector<std::unique_ptr<SceneObject>>& list) -> std::unique_ptr<SceneObject> {
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
  };
  if (m_parent) return take(m_parent->m_children);
  if (m_scene) return take(m_scene->m_roots);
  return nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == m_parent) return;
  // The walk starts at `newParent` itself, so making an object its own parent is refused as well.
  for (const SceneObject* up = newParent; up; up = up->m_parent) {
    if (up == this) throw EngineStateError("cannot move '" + Path() + "' under its own descendant");
  }
  Scene* targetScene = newParent ? newParent->m_scene : m_scene;
  // Both ends must be in scenes, and both running or both not, so a move never starts or ends an
  // object's life in a world.
  if (!m_scene || !targetScene || targetScene->IsLive() != m_scene->IsLive()) {
    throw EngineStateError("cannot move '" + Path() + "' out of its hierarchy");
  }
  // Read before detaching, because world values depend on the old parent.
  const Vec3 worldPosition = transform.Position();
  const Quat worldRotation = transform.Rotation();
  const Vec3 worldScale = transform.LossyScale();

  std::unique_ptr<SceneObject> self = DetachFromOwner();
  if (World* world = m_scene->GetWorld()) world->NoteReordered();
  m_parent = newParent;
  if (newParent) {
    newParent->m_children.push_back(std::move(self));
  } else {
    targetScene->m_roots.push_back(std::move(self));
  }
  SetSceneRecursive(targetScene);

  if (keepWorld) {
    transform.SetPosition(worldPosition);
    transform.SetRotation(worldRotation);
    // The local scale is the world scale divided by the new parent's: world 6 under a parent of 2
    // gives 3. An axis where the parent is 0 gets 0 instead of a division by zero.
    const Vec3 parentScale = newParent ? newParent->transform.LossyScale() : Vec3{1, 1, 1};
    transform.SetLocalScale({parentScale.x == 0 ? 0 : worldScale.x / parentScale.x,
                             parentScale.y == 0 ? 0 : worldScale.y / parentScale.y,
                             parentScale.z == 0 ? 0 : worldScale.z / parentScale.z});
  }
  // Hooks run only if the move changed the combined state, for example from an active parent to an
  // inactive one.
  RefreshActivation();
}

void SceneObject::SetAsLastSibling() {
  auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  // Moves this object to the end and keeps the order of the others: A in [A, B, C] gives [B, C,
  // A].
  if (it != list.end()) std::rotate(it, it + 1, list.end());
  if (World* world = m_scene ? m_scene->GetWorld() : nullptr) world->NoteReordered();
}

int SceneObject::SiblingIndex() const {
  // A detached object without a parent is in no list and reports 0.
  if (!m_parent && !m_scene) return 0;
  const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
  const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  return static_cast<int>(it - list.begin());
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  // The owner is set before activation, so hooks can already reach the object.
  component->m_owner = this;
  m_components.push_back(std::move(component));
  if (IsLive()) {
    m_scene->GetWorld()->NoteStructure();
    if (m_activeInHierarchy) m_scene->GetWorld()->ActivateComponent(added);
  }
  return added;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  SceneObject& added = *child;
  child->m_parent = this;
  // Needs the new parent pointer; the flags and scene must be right before the active subtree is
  // collected below.
  child->RecomputeActivationFlags();
  child->SetSceneRecursive(m_scene);
  m_children.push_back(std::move(child));
  if (IsLive()) {
    m_scene->GetWorld()->NoteStructure();
    std::vector<SceneObject*> objects;
    added.CollectActiveSubtree(objects);
    m_scene->GetWorld()->ActivateObjects(objects, true);
  }
  return added;
}

Component& SceneObject::ComponentAt(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw IndexError("component index " + std::to_string(index) + " is out of range on '" + Path() + "'");
  }
  return *m_components[static_cast<std::size_t>(index)];
}

}  // namespace engine
