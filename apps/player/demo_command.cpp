/*
 * Plays the bundled sample and sums up the outcome on standard error. A window is tried first
 * unless headless play was asked for; if none opens, the same catalog is run headless with the
 * sample's script. Both ways write to one temporary data folder, which the summary reads before it
 * is deleted.
 */
#include "apps/player/commands.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/player/catalog_run.h"
#include "apps/player/window_play.h"
#include "engine/core/preference_store.h"

namespace player {

namespace {

namespace fs = std::filesystem;

constexpr int kNoWindow = 4;  // PlayInWindow's exit code when no window opens

struct DemoOptions {
  std::string host = "android";
  bool headless = false;
};

// What the game left for the host, in plain words.
void Summarise(const fs::path& data, int exitCode, bool scripted) {
  // Reads the results back from the preferences in the data folder, so it has to run before the
  // folder is removed.
  const engine::PreferenceStore results(data / "preferences.json");
  const std::string score = results.GetString("score_key");
  const int wrong = results.GetInt("falseCount_key");
  if (exitCode == 0) {
    std::cerr << "demo: the game was played to its end: score contract " << (score.empty() ? "(none)" : score) << ", "
              << wrong << (wrong == 1 ? " wrong answer" : " wrong answers");
    if (scripted) {
      std::cerr << " (the script drops a banana into the apple basket once on purpose, so stage 1 is reported as not "
                   "understood and stages 2 and 3 as understood)";
    }
    std::cerr << "\n";
  } else if (exitCode == 3) {
    std::cerr << "demo: the game did not end in time and was stopped (exit code 3)\n";
  } else {
    // Codes from 128 up stand for a signal: SIGINT is 2, so an interrupted session ends with 130.
    std::cerr << "demo: the player ended with exit code " << exitCode
              << (exitCode == 1 ? " (the start-up failed; see the log above)" : exitCode >= 128 ? " (interrupted)" : "")
              << "\n";
  }
}

// The bundled sample, played from a fresh data folder so that every demo starts like a first
// run: in a window for a person to play when a display is there, otherwise headless with its
// winning script (one wrong drop on the way).
int RunDemo(const DemoOptions& demo) {
  const fs::path sample = fs::path(PLAYER_EXAMPLES_DIR) / "bucket";
  RunOptions options;
  options.catalog = (sample / "catalog.json").string();
  options.host = demo.host;
  // The process id gives each running demo a folder of its own.
  const fs::path data = fs::temp_directory_path() / ("minigame-player-demo-" + std::to_string(::getpid()));
  options.dataFolder = data.string();
  // Starting from this value sends both cases down the headless path below: a window that was
  // never tried and one that failed to open.
  int exitCode = kNoWindow;
  bool scripted = false;
  if (!demo.headless && WindowAvailable()) {
    std::cerr << "demo: playing " << options.catalog << " in a window as the " << demo.host
              << " host; drag each fruit into the basket that shows it; host calls follow on standard output\n";
    PlayOptions play;
    play.run = options;
    // No time limit, since a person may take as long as they like.
    play.run.maxSeconds = 0;
    exitCode = PlayInWindow(play);
  }
  if (exitCode == kNoWindow) {
    // Set after the options were copied for the window, so the script belongs to the headless run
    // alone.
    options.script = (sample / "win.script").string();
    // Two minutes of play; a script that hasn't finished the game by then ends with exit code 3.
    options.maxSeconds = 120;
    scripted = true;
    std::cerr << "demo: playing headless, because "
              << (demo.headless ? "--headless was given"
                                : "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set) or no window could open")
              << "; the sample's script plays it as the " << demo.host << " host; host calls follow on standard output\n";
    exitCode = RunCatalog(options);
  }
  // Nothing after the removal can read the results, so the summary comes first.
  Summarise(data, exitCode, scripted);
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return exitCode;
}

}  // namespace

void AddDemoCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("demo", "Play the bundled sample game (in a window when there is a display)");
  // Parsing happens after this function has returned, so the callback shares ownership of the
  // options that the parser writes into.
  auto demo = std::make_shared<DemoOptions>();
  cmd->add_option("--host", demo->host, "android, web or none")->capture_default_str();
  cmd->add_flag("--headless", demo->headless, "play the sample's script headless even when there is a display");
  cmd->callback([demo, &exitCode] { exitCode = RunDemo(*demo); });
}

}  // namespace player
