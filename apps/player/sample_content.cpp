#include "apps/player/sample_content.h"

#include "engine/core/world.h"

namespace player {

void SampleSpinner::OnFrame() {
  const engine::Vec3 e = GetTransform().LocalEulerAngles();
  GetTransform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * GetWorld().GetTime().deltaTime});
}

void RegisterSampleContent(engine::ComponentRegistry& registry) {
  registry.Register<SampleFruit>();
  registry.Register<SampleSpinner>();
  registry.Register<SampleBasket>();
}

}  // namespace player
