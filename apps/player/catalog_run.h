#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/player/player_session.h"
#include "hosts/script/play_script.h"

namespace player {

/// How `player run` (and the demo) start a catalog; see docs/cli.md.
struct RunOptions {
  std::string catalog;
  std::string host = "android";
  std::vector<std::string> extras;
  std::string extrasFile;
  std::string script;
  std::string dataFolder;
  double maxSeconds = 600;  // seconds of play; 0: no limit
  bool realtime = false;    // frames keep to the clock after start-up too
};

/// `maxSeconds` as the script runner's bound: 0 stands for no limit.
double PlayLimit(double maxSeconds);

/// Whether `file` can be written: its folder exists and is writable, and the file itself, if it
/// exists, is a writable regular file. Otherwise prints why after `command` and `option`.
bool CanWriteOutput(const std::string& file, const std::string& command, const std::string& option);

/// What `run` and `play` make of their options before the first frame.
struct PreparedRun {
  std::unique_ptr<PlayerSession> session;  // null when an option was bad
  std::optional<hosts::PlayScript> script;
};

/// Reads the host, the host parameters, the script and the data folder, and starts a session
/// with the command-line host (calls on standard output). A bad option is printed after
/// `command` ("player run") and leaves the session null.
PreparedRun PrepareRun(const RunOptions& options, const std::string& command);

/// Plays a catalog headless, host calls on standard output; returns the process exit code.
int RunCatalog(const RunOptions& options);

}  // namespace player
