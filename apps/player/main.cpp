#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Player for educational mini-games"};
  app.require_subcommand(1);
  int exitCode = 0;
  player::AddDemoCommand(app, exitCode);
  player::AddEvalCommand(app, exitCode);
  player::AddInspectCommand(app, exitCode);
  player::AddValidateCommand(app, exitCode);
  player::AddFieldsCommand(app, exitCode);
  player::AddRunCommand(app, exitCode);
  CLI11_PARSE(app, argc, argv);
  return exitCode;
}
