#include "apps/player/commands.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/player/catalog_run.h"

namespace player {

namespace {

namespace fs = std::filesystem;

// The bundled sample with its winning script (one wrong drop on the way), played from a fresh
// data folder so that every demo starts like a first run.
int RunDemo(const std::string& host) {
  const fs::path sample = fs::path(PLAYER_EXAMPLES_DIR) / "bucket";
  RunOptions options;
  options.catalog = (sample / "catalog.json").string();
  options.script = (sample / "win.script").string();
  options.host = host;
  const fs::path data = fs::temp_directory_path() / ("minigame-player-demo-" + std::to_string(::getpid()));
  options.dataFolder = data.string();
  options.maxSeconds = 60;
  std::cerr << "demo: playing " << options.catalog << " headless as the " << host
            << " host; host calls follow on standard output\n";
  const int exitCode = RunCatalog(options);
  std::error_code ignored;
  fs::remove_all(data, ignored);
  std::cerr << "demo: exit code " << exitCode << '\n';
  return exitCode;
}

}  // namespace

void AddDemoCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("demo", "Play the bundled sample game");
  auto host = std::make_shared<std::string>("android");
  cmd->add_option("--host", *host, "android, web or none")->capture_default_str();
  cmd->callback([host, &exitCode] { exitCode = RunDemo(*host); });
}

}  // namespace player
