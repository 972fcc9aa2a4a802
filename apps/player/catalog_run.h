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
  double maxSeconds = 600;
};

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
