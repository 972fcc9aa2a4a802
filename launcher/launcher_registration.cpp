/*
 * Makes the launcher's component classes known to the content registry and hands out the text of
 * the launcher scene.
 */
#include "launcher/launcher_registration.h"

#include "engine/content/component_registry.h"
#include "launcher/android_buttons_builder.h"
#include "launcher/android_buttons_manager.h"
#include "launcher/instruction_button.h"
#include "launcher/manager.h"
#include "launcher/tracker.h"
#include "launcher/ui_camera.h"

namespace launcher {

// Without extern, a const at namespace scope has internal linkage and would not refer to the array
// defined in another source file.
extern const char kLauncherSceneText[];

void RegisterLauncherComponents(engine::ComponentRegistry& registry) {
  registry.Register<Tracker>();
  registry.Register<Manager::Manager>();
  registry.Register<UICamera>();
  registry.Register<buttons::AndroidButtonsBuilder>();
  registry.Register<buttons::AndroidButtonsManager>();
  registry.Register<buttons::BackButton, buttons::AndroidButtonsManager>();
  registry.Register<buttons::ReportButton, buttons::AndroidButtonsManager>();
  registry.Register<buttons::InstructionButton>();
}

// The view's length runs to the first null character, and the array has static lifetime, so the
// view stays valid.
std::string_view LauncherSceneText() { return kLauncherSceneText; }

}  // namespace launcher
