/*
 * Takes ownership of a stored object tree and destroys it where SceneObject is a complete type.
 */
#include "engine/content/object_template.h"

#include "engine/core/scene_object.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string path, std::unique_ptr<SceneObject> root)
    : Asset(std::move(path)), m_root(std::move(root)) {}

ObjectTemplate::~ObjectTemplate() = default;

}  // namespace engine
