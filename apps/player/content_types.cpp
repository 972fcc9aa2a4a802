/*
 * Gathers the content classes of the templates, the launcher and the samples in one place, so that
 * its callers register the same set.
 */
#include "apps/player/content_types.h"

#include "apps/player/sample_content.h"
#include "launcher/launcher_registration.h"
#include "templates/template_families.h"

namespace player {

void AddContentChecks(engine::BundleValidator& validator) { templates::AddSceneChecks(validator); }

void RegisterContentTypes(engine::ComponentRegistry& registry) {
  templates::RegisterGameClasses(registry);
  launcher::RegisterLauncherComponents(registry);
  RegisterSampleContent(registry);
}

}  // namespace player
