#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace player {

void AddEvalCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("eval", "Evaluate arithmetic expressions");
  cmd->allow_extras();
  cmd->callback([&exitCode] {
    std::cerr << "player: eval is not available in this build\n";
    exitCode = 2;
  });
}

}  // namespace player
