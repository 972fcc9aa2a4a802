#pragma once

#include <memory>

namespace engine {

class SceneObject;

/// Deep copies of object templates. References inside the copied tree that point into the
/// template (to its objects or components) are redirected to the matching parts of the copy;
/// references to anything outside stay as they are.
class ObjectCopier {
 public:
  /// A detached copy of `original` with its components (field values included) and children.
  /// No hooks run; throws `EngineStateError` when a component type cannot be copied.
  static std::unique_ptr<SceneObject> Copy(const SceneObject& original);
};

}  // namespace engine
