#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class World;

/// A set of root objects. A scene is built detached (no hooks run) and becomes running when the
/// world loads it; from then on objects added to it run their hooks.
class Scene {
 public:
  explicit Scene(std::string sceneName = "Scene");
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  std::string name;

  /// Takes a detached object as a new last root. In a running scene its hooks run inside.
  SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
  SceneObject& CreateObject(std::string objectName);
  int RootCount() const { return static_cast<int>(m_roots.size()); }
  SceneObject& RootAt(int index) const;
  std::vector<Ref<SceneObject>> Roots() const;

  bool IsLive() const { return m_world != nullptr; }
  World* GetWorld() const { return m_world; }

 private:
  friend class World;
  friend class SceneObject;

  std::vector<std::unique_ptr<SceneObject>> m_roots;
  World* m_world = nullptr;
};

}  // namespace engine
