// The window's frame rate: the bucket sample drawn at 1920 x 1080 with SDL's software renderer
// on the dummy video driver, unpaced. One iteration is one frame: the world's step, the drawing
// and the present. Two cases give one of its labels a word of 1 MiB, or 100 000 words; one draws
// the shooter sample at 1280 x 720 once its hero and first monsters stand on screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "apps/player/player_session.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/log_stream.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "hosts/recorder/recording_host.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  const char* folder = "bucket";
  int width = 1920;
  int height = 1080;
  double settleSeconds = 0;  // of play before the frames are timed
};

void Frames(benchmark::State& state, const std::function<void(engine::World&)>& change, const Sample& sample = {}) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path data = fs::temp_directory_path() / ("window_frame_bench_" + std::to_string(::getpid()));
  const fs::path site = fs::path(PLAYER_SOURCE_DIR) / "examples" / sample.folder;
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
    engine::World& world = session.World();
    std::string error;
    engine::sdl::SdlWindow::Options windowOptions;
    windowOptions.width = sample.width;
    windowOptions.height = sample.height;
    auto window = engine::sdl::SdlWindow::Open(windowOptions, world.Log(), error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return;
    }
    const engine::sdl::Extent screen = window->Screen();
    world.SetScreen({screen.width, screen.height});
    for (int frame = 0; frame < 2000 && (world.GetTime().frameCount == 0 || session.IsStartingUp()); ++frame) {
      session.Step();
    }
    if (session.IsStartingUp()) {
      state.SkipWithError("the sample did not start");
      return;
    }
    for (int frame = 0; frame < static_cast<int>(sample.settleSeconds * 60); ++frame) {
      world.SetNextFrameDuration(1.0 / 60.0);
      world.Step();
    }
    change(world);
    for (auto _ : state) {
      world.SetNextFrameDuration(1.0 / 60.0);
      world.Step();
      window->Paint(world);
      window->Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  }
  fs::remove_all(data);
}
void BucketSampleFrame(benchmark::State& state) {
  Frames(state, [](engine::World&) {});
}
BENCHMARK(BucketSampleFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

void WithALabelSaying(benchmark::State& state, const std::string& text) {
  Frames(state, [&text](engine::World& world) {
    for (const engine::Ref<engine::Text>& label : world.FindComponents<engine::Text>()) {
      // The countdown writes its own label every frame.
      if (!label->IsLive() || label->text.empty() || label->Object().name == "TimerText") continue;
      std::fprintf(stderr, "the label on %s now says %zu bytes\n", label->Object().name.c_str(), text.size());
      label->text = text;
      return;
    }
  });
}

void LabelWithALongWordFrame(benchmark::State& state) { WithALabelSaying(state, std::string(std::size_t{1} << 20, 'w')); }
BENCHMARK(LabelWithALongWordFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

void LabelWithManyWordsFrame(benchmark::State& state) {
  std::string words;
  for (int i = 0; i < 100000; ++i) words += "word ";
  WithALabelSaying(state, words);
}
BENCHMARK(LabelWithManyWordsFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

void ShooterSampleFrame(benchmark::State& state) {
  Frames(state, [](engine::World&) {}, {"shooter", 1280, 720, 5});
}
BENCHMARK(ShooterSampleFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
