#pragma once

#include <string>
#include <vector>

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

/// Plays a catalog headless, host calls on standard output; returns the process exit code.
int RunCatalog(const RunOptions& options);

}  // namespace player
