#pragma once

// Every class a game scene may use, as the player registers them (the launcher's aside), for
// tests and fuzzers that load game scenes without the player program.

#include "engine/audio/audio_registration.h"
#include "engine/content/component_registry.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"
#include "engine/ui/ui_registration.h"
#include "framework/framework_registration.h"
#include "templates/dragdrop/dragdrop_registration.h"

namespace template_testing {

inline void RegisterGameClasses(engine::ComponentRegistry& registry) {
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterAudioComponents(registry);
  framework::RegisterFrameworkComponents(registry);
  DragAndDrop::RegisterDragDropComponents(registry);
}

}  // namespace template_testing
