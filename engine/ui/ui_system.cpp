#include "engine/ui/ui_system.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace engine {

UiSystem& UiSystem::Of(World& world) {
  if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
  return world.AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::LayoutCanvases(World& world) {
  for (const Ref<Canvas>& canvas : world.FindComponents<Canvas>()) {
    if (canvas->IsLive() && canvas->IsRootCanvas()) canvas->Layout();
  }
}

void UiSystem::LateFrame(World& world) {
  LayoutCanvases(world);
  for (const Ref<Selectable>& control : world.FindComponents<Selectable>()) {
    if (control->IsLive()) control->ShowState();
  }
}

}  // namespace engine
