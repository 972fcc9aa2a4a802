#include "launcher/launcher_registration.h"

#include "engine/content/component_registry.h"
#include "launcher/manager.h"
#include "launcher/tracker.h"
#include "launcher/ui_camera.h"

namespace launcher {

extern const char kLauncherSceneText[];

void RegisterLauncherComponents(engine::ComponentRegistry& registry) {
  registry.Register<Tracker>();
  registry.Register<Manager::Manager>();
  registry.Register<UICamera>();
}

std::string_view LauncherSceneText() { return kLauncherSceneText; }

}  // namespace launcher
