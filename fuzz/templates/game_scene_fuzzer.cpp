// Game scenes: whatever a scene holds, loading it and playing it (frames, timers, a pointer
// pressing, dragging and releasing across the screen) must never crash or let an error escape a
// hook; content faults are reported and logged. Asset paths resolve in the bucket sample's bundle.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/input/input_driver.h"
#include "templates/template_families.h"

namespace {

const engine::ComponentRegistry& Registry() {
  static const engine::ComponentRegistry& registry = []() -> engine::ComponentRegistry& {
    static engine::ComponentRegistry made;
    templates::RegisterGameClasses(made);
    return made;
  }();
  return registry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Bundle bundle(SAMPLE_BUNDLE);
  engine::ContentIssues issues;
  engine::ContentLoader loader(Registry(), bundle, issues);
  engine::SceneContent content = loader.LoadSceneText("scenes/fuzz.json", text);
  if (!content.scene) return 0;

  engine::WorldOptions options;
  options.echoLog = false;
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  engine::World world(options);
  world.LoadScene(std::move(content.scene));
  world.Step();
  // A child's sweep: press at a few spots and drag towards the bottom of the screen.
  engine::InputDriver pointer(world);
  for (const engine::Vec2 at : {engine::Vec2{480, 810}, engine::Vec2{960, 810}, engine::Vec2{1440, 540}}) {
    if (world.IsQuitRequested() || world.HasEnded()) break;
    pointer.Press(engine::InputPoint::OnScreen(at));
    pointer.Wait(1);
    pointer.Drag(engine::InputPoint::OnScreen({at.x, 200}), 8);
    pointer.Release();
    pointer.Wait(2);
  }
  for (int i = 0; i < 120 && !world.HasEnded(); ++i) world.Step();
  return 0;
}
