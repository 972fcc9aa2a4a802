#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "apps/player/catalog_run.h"

namespace player {

void AddRunCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("run", "Play a catalog headless, printing the host traffic");
  auto options = std::make_shared<RunOptions>();
  cmd->add_option("catalog", options->catalog, "catalog file or URL (else the host's catalogURL)");
  cmd->add_option("--host", options->host, "android, web or none")->capture_default_str();
  cmd->add_option("--extra", options->extras, "a host parameter, NAME=VALUE (repeatable)");
  cmd->add_option("--extras", options->extrasFile, "a JSON file of host parameters");
  cmd->add_option("--script", options->script, "a play script (docs/cli.md)");
  cmd->add_option("--data", options->dataFolder, "the player's data folder (preferences, cache)");
  cmd->add_option("--max-seconds", options->maxSeconds, "stop a run that never quits (exit code 3)")
      ->capture_default_str();
  cmd->callback([options, &exitCode] { exitCode = RunCatalog(*options); });
}

}  // namespace player
