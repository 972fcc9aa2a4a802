#pragma once

namespace CLI {
class App;
}

namespace player {

/// Each command adds its subcommand to the program; its callback stores the process exit code.
void AddDemoCommand(CLI::App& app, int& exitCode);
void AddEvalCommand(CLI::App& app, int& exitCode);
void AddInspectCommand(CLI::App& app, int& exitCode);
void AddValidateCommand(CLI::App& app, int& exitCode);
void AddFieldsCommand(CLI::App& app, int& exitCode);
void AddRunCommand(CLI::App& app, int& exitCode);
void AddPlayCommand(CLI::App& app, int& exitCode);

/// `--max-seconds` of `run` and `play`: seconds of play, 0 for no limit; a negative value is refused.
void AddMaxSecondsOption(CLI::App& command, double& maxSeconds, const char* help);

}  // namespace player
