/*
 * Defines the "run" subcommand and the time-limit option it uses. Parsing fills a RunOptions, and
 * the subcommand's callback then hands it to RunCatalog and stores the result in the caller's exit
 * code.
 */
#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "apps/player/catalog_run.h"

namespace player {

// The option keeps a reference to maxSeconds, so the variable must outlive parsing; the value it
// holds at this call becomes the default shown in the help.
void AddMaxSecondsOption(CLI::App& command, double& maxSeconds, const char* help) {
  const CLI::Validator notNegative(
      [](std::string& text) {
        double value = 0;
        // The negated comparison also refuses NaN, which a plain value < 0 would let through.
        if (!CLI::detail::lexical_cast(text, value) || !(value >= 0)) return std::string("takes 0 (no limit) or more seconds");
        return std::string();
      },
      "SECONDS");
  command.add_option("--max-seconds", maxSeconds, help)->capture_default_str()->check(notNegative);
}

void AddRunCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("run", "Play a catalog headless, printing the host traffic");
  // The options hold references into this object, so the callback's copy of the pointer keeps it
  // alive after this function returns.
  auto options = std::make_shared<RunOptions>();
  cmd->add_option("catalog", options->catalog, "catalog file or URL (else the host's catalogURL)");
  cmd->add_option("--host", options->host, "android, web or none")->capture_default_str();
  cmd->add_option("--extra", options->extras, "a host parameter, NAME=VALUE (repeatable)");
  cmd->add_option("--extras", options->extrasFile, "a JSON file of host parameters");
  cmd->add_option("--script", options->script, "a play script (docs/cli.md)");
  cmd->add_option("--data", options->dataFolder, "the player's data folder (preferences, cache)");
  AddMaxSecondsOption(*cmd, options->maxSeconds, "stop a run that never quits (exit code 3; 0: never)");
  cmd->add_flag("--realtime", options->realtime, "pace frames to the clock, so host messages on stdin reach the game");
  cmd->callback([options, &exitCode] { exitCode = RunCatalog(*options); });
}

}  // namespace player
