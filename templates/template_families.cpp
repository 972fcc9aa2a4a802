/*
 * Runs through the program's families to fill a component registry and a scene validator. Shared
 * classes go in ahead of the families' own, because a family class may name a framework class as
 * its base, as the speech manager does.
 */
#include "templates/template_families.h"

#include "engine/audio/audio_registration.h"
#include "engine/content/bundle_validator.h"
#include "engine/content/component_registry.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/ui/ui_registration.h"
#include "framework/framework_registration.h"

namespace templates {

void RegisterSharedClasses(engine::ComponentRegistry& registry) {
  // Lowest layer first: a class's base must be registered before it.
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterAudioComponents(registry);
  framework::RegisterFrameworkComponents(registry);
}

void RegisterGameClasses(engine::ComponentRegistry& registry) {
  RegisterSharedClasses(registry);
  for (const framework::TemplateFamily* family : Families()) family->registerClasses(registry);
}

void AddSceneChecks(engine::BundleValidator& validator) {
  for (const framework::TemplateFamily* family : Families()) {
    // Checks are added without regard to a scene's game, so each has to pass over scenes of other
    // families by itself.
    for (const auto& check : family->sceneChecks) validator.AddCheck(check);
  }
}

}  // namespace templates
