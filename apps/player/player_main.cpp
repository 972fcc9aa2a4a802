#include "apps/player/player_main.h"

#include <CLI/CLI.hpp>

#include "apps/player/commands.h"

namespace player {

int PlayerMain(int argc, char** argv) {
  CLI::App app{"Player for educational mini-games"};
  app.require_subcommand(1);
  int exitCode = 0;
  AddDemoCommand(app, exitCode);
  AddEvalCommand(app, exitCode);
  AddInspectCommand(app, exitCode);
  AddValidateCommand(app, exitCode);
  AddFieldsCommand(app, exitCode);
  AddRunCommand(app, exitCode);
  AddPlayCommand(app, exitCode);
  CLI11_PARSE(app, argc, argv);
  return exitCode;
}

}  // namespace player
