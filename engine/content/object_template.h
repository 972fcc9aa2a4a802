#pragma once

#include <memory>
#include <string>

#include "engine/content/asset.h"

namespace engine {

class SceneObject;

/// A stored object tree that code copies into a scene with `World::Instantiate`. The
/// tree is detached: it belongs to no scene and runs no hooks. References inside it that point
/// into the tree are redirected to the copy by the copy itself.
class ObjectTemplate final : public Asset {
 public:
  ObjectTemplate(std::string path, std::unique_ptr<SceneObject> root);
  ~ObjectTemplate() override;
  AssetKind Kind() const override { return AssetKind::ObjectTemplate; }

  /// The stored object; never null.
  const SceneObject& Root() const { return *m_root; }

 private:
  std::unique_ptr<SceneObject> m_root;
};

}  // namespace engine
