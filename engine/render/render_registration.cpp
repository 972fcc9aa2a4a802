#include "engine/render/render_registration.h"

#include "engine/content/component_registry.h"
#include "engine/render/camera.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) { registry.Register<Camera>(); }

}  // namespace engine
