#include "apps/player/player_main.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/player/commands.h"

namespace player {

namespace {

constexpr const char* kVersion = "player 0.1.0 (scene format 1)";

// The first argument that is not an option, when it names no command.
std::string UnknownCommand(const CLI::App& app, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.empty() || argument[0] == '-') continue;
    for (const CLI::App* command : app.get_subcommands({})) {
      if (command->get_name() == argument) return "";
    }
    return argument;
  }
  return "";
}

}  // namespace

int PlayerMain(int argc, char** argv) {
  // "player eval -- -3+5": the "--" that ends options elsewhere is taken here too, and dropped.
  std::vector<char*> arguments(argv, argv + argc);
  if (arguments.size() > 2 && std::string(arguments[1]) == "eval" && std::string(arguments[2]) == "--") {
    arguments.erase(arguments.begin() + 2);
  }
  argc = static_cast<int>(arguments.size());
  argv = arguments.data();
  CLI::App app{"Player for educational mini-games"};
  app.set_version_flag("--version", kVersion);
  app.require_subcommand(1);
  int exitCode = 0;
  AddDemoCommand(app, exitCode);
  AddEvalCommand(app, exitCode);
  AddInspectCommand(app, exitCode);
  AddValidateCommand(app, exitCode);
  AddFieldsCommand(app, exitCode);
  AddRunCommand(app, exitCode);
  AddPlayCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end with 0; every other parse error is a bad command line, exit code 2.
    if (e.get_exit_code() == 0) return app.exit(e);
    if (const std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
      std::cerr << "player: unknown command '" << unknown << "' (demo, run, play, eval, validate, inspect, fields)\n";
      return 2;
    }
    app.exit(e);
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "player: " << e.what() << '\n';
    return 1;
  }
  return exitCode;
}

}  // namespace player
