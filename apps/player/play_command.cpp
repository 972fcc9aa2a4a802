/*
 * Defines the command that plays a catalog in a window. The parser fills one shared options
 * object, and the callback passes it to the window player once the whole command line has been
 * read.
 */
#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "apps/player/window_play.h"

namespace player {

void AddPlayCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("play", "Play a catalog in a window");
  // Shared with the callback, because the parser writes into these fields after this function has
  // returned.
  auto options = std::make_shared<PlayOptions>();
  // Replaces the default of 600 seconds that headless runs have: in a window, play has no limit
  // unless one is asked for.
  options->run.maxSeconds = 0;
  RunOptions& run = options->run;
  cmd->add_option("catalog", run.catalog, "catalog file or URL (else the host's catalogURL)");
  cmd->add_option("--host", run.host, "android, web or none")->capture_default_str();
  cmd->add_option("--extra", run.extras, "a host parameter, NAME=VALUE (repeatable)");
  cmd->add_option("--extras", run.extrasFile, "a JSON file of host parameters");
  cmd->add_option("--script", run.script, "a play script to play in the window (docs/cli.md)");
  cmd->add_option("--data", run.dataFolder, "the player's data folder (preferences, cache)");
  AddMaxSecondsOption(*cmd, run.maxSeconds, "end the game after this much play (exit code 3; 0: never)");
  cmd->add_option("--width", options->width, "window width in points")->capture_default_str()->check(CLI::Range(64, 16384));
  cmd->add_option("--height", options->height, "window height in points")->capture_default_str()->check(CLI::Range(64, 16384));
  // Kept in a variable so that the delay option below can require it: a delay without a screenshot
  // is refused.
  auto* screenshot = cmd->add_option("--screenshot", options->screenshot, "write a PNG of the window, then quit");
  cmd->add_option("--after", options->after, "seconds of play before the screenshot")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 86400.0))
      ->needs(screenshot);
  cmd->add_option("--record", options->record, "write the session as a play script for `player run --script`");
  cmd->add_option("--input", options->input, "made-up window input, a JSON file (docs/cli.md)");
  cmd->callback([options, &exitCode] { exitCode = PlayInWindow(*options); });
}

}  // namespace player
