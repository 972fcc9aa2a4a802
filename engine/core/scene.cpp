/*
 * Owns the root objects of a scene and brings new ones into it. `AddRoot` settles flags, scene
 * pointer and ownership first, and only then lets a running world activate the object.
 */
#include "engine/core/scene.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

// Defined here because destroying the roots needs the complete `SceneObject`.
Scene::~Scene() = default;

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  SceneObject& added = *object;
  object->m_parent = nullptr;
  // The parent must already be cleared, since the flags derive from it.
  object->RecomputeActivationFlags();
  object->SetSceneRecursive(this);
  m_roots.push_back(std::move(object));
  if (m_world) {
    m_world->NoteStructure();
    std::vector<SceneObject*> objects;
    // Inactive branches are left out; an inactive root gives an empty list.
    added.CollectActiveSubtree(objects);
    m_world->ActivateObjects(objects, true);
  }
  return added;
}

SceneObject& Scene::CreateObject(std::string objectName) {
  return AddRoot(std::make_unique<SceneObject>(std::move(objectName)));
}

SceneObject& Scene::RootAt(int index) const {
  if (index < 0 || index >= RootCount()) {
    throw IndexError("root index " + std::to_string(index) + " is out of range in scene '" + name + "'");
  }
  return *m_roots[static_cast<std::size_t>(index)];
}

std::vector<Ref<SceneObject>> Scene::Roots() const {
  std::vector<Ref<SceneObject>> roots;
  roots.reserve(m_roots.size());
  for (const auto& root : m_roots) roots.emplace_back(*root);
  return roots;
}

}  // namespace engine
