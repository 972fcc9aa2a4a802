#include "apps/player/sample_content.h"

#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "framework/score_contract.h"

namespace player {

void SampleSpinner::OnFrame() {
  const engine::Vec3 e = GetTransform().LocalEulerAngles();
  GetTransform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * GetWorld().GetTime().deltaTime});
}

void SampleEnding::OnStart() { StartRoutine(End()); }

engine::Routine SampleEnding::End() {
  co_await engine::WaitSeconds(seconds);
  engine::World& world = GetWorld();
  world.Log().Info("sample: the game ends");
  world.Preferences().SetString("score_key", engine::ToJson(framework::ScoreContract{30}));
  world.Preferences().SetInt("falseCount_key", 0);
  world.Quit(0);
}

void RegisterSampleContent(engine::ComponentRegistry& registry) {
  registry.Register<SampleFruit>();
  registry.Register<SampleSpinner>();
  registry.Register<SampleBasket>();
  registry.Register<SampleEnding>();
}

}  // namespace player
