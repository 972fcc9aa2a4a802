/*
 * Gives the sample game its behaviour over time: a turn on each frame, and an ending that waits in
 * a routine without blocking frames.
 */
#include "apps/player/sample_content.h"

#include "engine/core/preference_store.h"
#include "engine/core/world.h"

namespace player {

void SampleSpinner::OnFrame() {
  const engine::Vec3 e = GetTransform().LocalEulerAngles();
  // Scaling by deltaTime keeps the speed independent of the frame rate: at 90 degrees per second,
  // a frame of 0.5 s adds 45 degrees.
  GetTransform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * GetWorld().GetTime().deltaTime});
}

void SampleEnding::OnStart() { StartRoutine(End()); }

engine::Routine SampleEnding::End() {
  co_await engine::WaitSeconds(seconds);
  GetWorld().Log().Info("sample: the game ends");
  GameOver();
}

void RegisterSampleContent(engine::ComponentRegistry& registry) {
  registry.Register<SampleFruit>();
  registry.Register<SampleSpinner>();
  registry.Register<SampleBasket>();
  registry.Register<SampleEnding, framework::GameManager::GameManagerComponent>();
}

}  // namespace player
