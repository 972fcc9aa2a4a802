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
  for (Canvas& canvas : world.Live<Canvas>()) {
    if (canvas.IsLive() && canvas.IsRootCanvas()) canvas.Layout();
  }
}

void UiSystem::LateFrame(World& world) {
  LayoutCanvases(world);
  for (Selectable& control : world.Live<Selectable>()) {
    if (control.IsLive()) control.ShowState();
  }
}

}  // namespace engine
