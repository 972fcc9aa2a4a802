#include "apps/player/commands.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/player/catalog_run.h"
#include "apps/player/window_play.h"

namespace player {

namespace {

namespace fs = std::filesystem;

constexpr int kNoWindow = 4;  // PlayInWindow's exit code when no window opens

struct DemoOptions {
  std::string host = "android";
  bool headless = false;
};

// The bundled sample, played from a fresh data folder so that every demo starts like a first
// run: in a window for a person to play when a display is there, otherwise headless with its
// winning script (one wrong drop on the way).
int RunDemo(const DemoOptions& demo) {
  const fs::path sample = fs::path(PLAYER_EXAMPLES_DIR) / "bucket";
  RunOptions options;
  options.catalog = (sample / "catalog.json").string();
  options.host = demo.host;
  const fs::path data = fs::temp_directory_path() / ("minigame-player-demo-" + std::to_string(::getpid()));
  options.dataFolder = data.string();
  int exitCode = kNoWindow;
  if (!demo.headless && WindowAvailable()) {
    std::cerr << "demo: playing " << options.catalog << " in a window as the " << demo.host
              << " host; drag each fruit into its basket; host calls follow on standard output\n";
    PlayOptions play;
    play.run = options;
    play.run.maxSeconds = 0;
    exitCode = PlayInWindow(play);
  }
  if (exitCode == kNoWindow) {
    options.script = (sample / "win.script").string();
    options.maxSeconds = 120;
    std::cerr << "demo: playing " << options.catalog << " headless with its script as the " << demo.host
              << " host; host calls follow on standard output\n";
    exitCode = RunCatalog(options);
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  std::cerr << "demo: exit code " << exitCode << '\n';
  return exitCode;
}

}  // namespace

void AddDemoCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("demo", "Play the bundled sample game (in a window when there is a display)");
  auto demo = std::make_shared<DemoOptions>();
  cmd->add_option("--host", demo->host, "android, web or none")->capture_default_str();
  cmd->add_flag("--headless", demo->headless, "play the sample's script headless even when there is a display");
  cmd->callback([demo, &exitCode] { exitCode = RunDemo(*demo); });
}

}  // namespace player
