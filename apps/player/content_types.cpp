#include "apps/player/content_types.h"

#include <vector>

#include "apps/player/sample_content.h"
#include "engine/audio/audio_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/ui/ui_registration.h"
#include "framework/framework_registration.h"
#include "launcher/launcher_registration.h"
#include "engine/content/bundle_validator.h"
#include "templates/dragdrop/bucket_contract.h"
#include "templates/dragdrop/dragdrop_registration.h"

namespace player {

namespace {

std::vector<void (*)(engine::ComponentRegistry&)>& Extensions() {
  static std::vector<void (*)(engine::ComponentRegistry&)> extensions;
  return extensions;
}

}  // namespace

void AddContentChecks(engine::BundleValidator& validator) { validator.AddCheck(DragAndDropBucket::CheckBucketContract); }

void AddContentTypes(void (*registerTypes)(engine::ComponentRegistry&)) { Extensions().push_back(registerTypes); }

void RegisterContentTypes(engine::ComponentRegistry& registry) {
  // Lowest layer first: a class's base must be registered before it.
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterAudioComponents(registry);
  framework::RegisterFrameworkComponents(registry);
  launcher::RegisterLauncherComponents(registry);
  DragAndDrop::RegisterDragDropComponents(registry);
  RegisterSampleContent(registry);
  for (auto* registerTypes : Extensions()) registerTypes(registry);
}

}  // namespace player
