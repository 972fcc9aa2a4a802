#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace player {

void AddDemoCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("demo", "Play the bundled sample game");
  cmd->callback([&exitCode] {
    std::cout << "demo: nothing to play yet\n";
    exitCode = 0;
  });
}

}  // namespace player
