// One headless frame of a player session running the bucket sample grown to 10k and 100k objects
// (copies of its own objects beside the originals, so the mix of sprites, colliders, audio
// sources, items and UI stays the sample's), against the bare world frame over as many objects
// (each with one frame hook and nothing else, as in engine_frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "apps/player/player_session.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "hosts/recorder/recording_host.h"

// External linkage, so that the compiler makes real virtual calls for the baseline.
class FrameCounter : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void OnFrame() override { ++ticks; }
};

namespace {

namespace fs = std::filesystem;

std::size_t CountObjects(engine::World& world) {
  std::size_t count = 0;
  for (engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
    for (const engine::Ref<engine::SceneObject>& root : scene->Roots()) count += 1 + root->Descendants(false).size();
  }
  return count;
}

/// Copies the active scene's leaf objects below the top level, each under its own parent, until
/// the world holds `target` objects.
void Grow(engine::World& world, std::size_t target) {
  std::vector<engine::Ref<engine::SceneObject>> leaves;
  for (const engine::Ref<engine::SceneObject>& root : world.ActiveScene().Roots()) {
    for (const engine::Ref<engine::SceneObject>& object : root->Descendants(true)) {
      if (object->ChildCount() == 0) leaves.push_back(object);
    }
  }
  if (leaves.empty()) throw std::runtime_error("the sample has no objects to copy");
  std::size_t count = CountObjects(world);
  for (std::size_t i = 0; count < target; ++i) {
    engine::SceneObject& original = *leaves[i % leaves.size()];
    engine::SceneObject& copy = world.Instantiate(original, original.Parent().Get());
    // Each round of copies stands apart from the others, so that bodies do not pile up on each
    // other (UI elements are placed by their anchors whatever their transform says).
    const auto round = static_cast<float>(i / leaves.size() + 1);
    copy.transform.SetPosition(original.transform.Position() + engine::Vec3{round * 40, 0, 0});
    ++count;
  }
}

void SessionFrame(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("session_frame_bench_" + std::to_string(::getpid()));
  const fs::path site = fs::path(PLAYER_SOURCE_DIR) / "examples" / "bucket";
  hosts::HostParameters parameters;
  parameters.Set("catalogURL", (site / "catalog.json").string());
  parameters.Set("catalogDir", site.string());
  player::PlayerSession::Options options;
  options.platform = engine::RuntimePlatform::Android;
  options.dataFolder = data;
  options.host = std::make_shared<hosts::RecordingHost>(parameters);
  options.echoLog = false;
  {
    player::PlayerSession session(options);
    for (int frame = 0; frame < 2000 && (session.World().GetTime().frameCount == 0 || session.IsStartingUp()); ++frame) {
      session.Step();
    }
    if (session.IsStartingUp()) {
      state.SkipWithError("the sample did not start");
      return;
    }
    Grow(session.World(), static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < 3; ++i) session.Step();
    for (auto _ : state) session.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
  }
  fs::remove_all(data);
}
BENCHMARK(SessionFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BareWorldFrame(benchmark::State& state) {
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("Object").AddComponent<FrameCounter>();
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareWorldFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
