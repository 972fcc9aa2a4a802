// One headless frame of a player session running the bucket sample grown to 10k and 100k objects
// (copies of its own objects beside the originals, so the mix of sprites, colliders, audio
// sources, items and UI stays the sample's), against the bare world frame over as many objects
// (each with one frame hook and nothing else, as in engine_frame). The session frame is taken at
// rest (nobody touches the screen) and while one item moves, as under a dragging finger.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/player/player_session.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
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

/// A session grown to a size, made once per process: the benchmark library calls a benchmark
/// several times (to size its runs, and once per repetition), and growing to 100k objects takes
/// a minute, since every copied game manager looks up objects by name when it starts.
struct GrownSession {
  fs::path data;
  std::unique_ptr<player::PlayerSession> session;
  std::string error;
};

std::map<std::int64_t, GrownSession>& Sessions() {
  static std::map<std::int64_t, GrownSession> sessions;
  return sessions;
}

GrownSession& SessionOf(std::int64_t size) {
  GrownSession& grown = Sessions()[size];
  if (grown.session || !grown.error.empty()) return grown;
  grown.data = fs::temp_directory_path() /
               ("session_frame_bench_" + std::to_string(::getpid()) + "_" + std::to_string(size));
  const fs::path site = fs::path(PLAYER_SOURCE_DIR) / "examples" / "bucket";
  hosts::HostParameters parameters;
  parameters.Set("catalogURL", (site / "catalog.json").string());
  parameters.Set("catalogDir", site.string());
  player::PlayerSession::Options options;
  options.platform = engine::RuntimePlatform::Android;
  options.dataFolder = grown.data;
  options.host = std::make_shared<hosts::RecordingHost>(parameters);
  options.echoLog = false;
  grown.session = std::make_unique<player::PlayerSession>(options);
  player::PlayerSession& session = *grown.session;
  for (int frame = 0; frame < 2000 && (session.World().GetTime().frameCount == 0 || session.IsStartingUp()); ++frame) {
    session.Step();
  }
  if (session.IsStartingUp()) {
    grown.error = "the sample did not start";
    return grown;
  }
  Grow(session.World(), static_cast<std::size_t>(size));
  for (int i = 0; i < 3; ++i) session.Step();
  return grown;
}

/// The session of the lane's size; null, the lane failed, when the sample did not start.
player::PlayerSession* StartedSession(benchmark::State& state) {
  GrownSession& grown = SessionOf(state.range(0));
  if (grown.error.empty()) return grown.session.get();
  state.SkipWithError(grown.error.c_str());
  return nullptr;
}

void SessionFrame(benchmark::State& state) {
  player::PlayerSession* started = StartedSession(state);
  if (!started) return;
  player::PlayerSession& session = *started;
  for (auto _ : state) session.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SessionFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One item with a collider moves a little every frame, back and forth, as a dragged item does.
void SessionFrameWithAMovingItem(benchmark::State& state) {
  player::PlayerSession* started = StartedSession(state);
  if (!started) return;
  player::PlayerSession& session = *started;
  engine::SceneObject* item = nullptr;
  for (engine::Collider2D& collider : session.World().Live<engine::Collider2D>()) {
    item = &collider.Object();
    break;
  }
  if (!item) {
    state.SkipWithError("the sample has no collider");
    return;
  }
  const engine::Vec3 start = item->transform.Position();
  int frame = 0;
  for (auto _ : state) {
    item->transform.SetPosition(start + engine::Vec3{(++frame % 2) * 0.01f, 0, 0});
    session.Step();
  }
  item->transform.SetPosition(start);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SessionFrameWithAMovingItem)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& [size, grown] : Sessions()) {
    grown.session.reset();
    if (!grown.data.empty()) fs::remove_all(grown.data);
  }
  return 0;
}
