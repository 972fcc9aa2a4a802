// Wall time from the start of a player to the first frame of the loaded game scene, for a local
// catalog with a one-stage scene: cold (an empty cache, so the bundle is copied in and checked)
// and warm (the bundle already in the cache, as on a second start).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "apps/player/player_session.h"
#include "engine/remote/sha256.h"
#include "hosts/recorder/recording_host.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

fs::path MakeSite() {
  const std::string scene =
      R"({"format":1,"name":"Lesson","objects":[{"name":"GameManager"},{"name":"Stage","children":[)"
      R"({"name":"Stage1","children":[{"name":"Item","transform":{"position":[1,2,0]}},{"name":"Space"}]}]}]})";
  Write(kRoot / "site" / "lesson" / "scenes" / "main.json", scene);
  const std::string digest = engine::Sha256::Of(engine::Sha256::Of(scene) + "  scenes/main.json\n");
  Write(kRoot / "site" / "catalog.json",
        R"({"version":1,"keys":[{"key":"games/build/lesson/main.unity","bundle":"lesson","scene":"scenes/main.json"}],)"
        R"("bundles":[{"name":"lesson","location":"{BundleRoot}/lesson","size":)" +
            std::to_string(scene.size()) + R"(,"sha256":")" + digest + R"("}]})");
  return kRoot / "site";
}

void StartToFirstGameFrame(const fs::path& site, const fs::path& data) {
  hosts::HostParameters parameters;
  parameters.Set("catalogURL", (site / "catalog.json").string());
  parameters.Set("catalogDir", site.string());
  player::PlayerSession::Options options;
  options.platform = engine::RuntimePlatform::Android;
  options.dataFolder = data;
  options.host = std::make_shared<hosts::RecordingHost>(parameters);
  options.echoLog = false;
  player::PlayerSession session(options);
  for (int frame = 0; frame < 1000 && (session.World().GetTime().frameCount == 0 || session.IsStartingUp()); ++frame) {
    session.Step();
  }
  session.Step();  // the game scene's first frame
  if (session.IsStartingUp() || !session.World().Find("GameManager")) throw std::runtime_error("the game did not start");
}

void ColdStart(benchmark::State& state) {
  const fs::path site = MakeSite();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path data = kRoot / ("cold" + std::to_string(run++));
    fs::create_directories(data);
    state.ResumeTiming();
    StartToFirstGameFrame(site, data);
  }
  fs::remove_all(kRoot);
}
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->Iterations(20);

void WarmStart(benchmark::State& state) {
  const fs::path site = MakeSite();
  const fs::path data = kRoot / "warm";
  fs::create_directories(data);
  StartToFirstGameFrame(site, data);
  for (auto _ : state) StartToFirstGameFrame(site, data);
  fs::remove_all(kRoot);
}
BENCHMARK(WarmStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
