#pragma once

#include <string>

#include "apps/player/catalog_run.h"

namespace player {

/// How `player play` opens a catalog in a window; see docs/cli.md.
struct PlayOptions {
  RunOptions run;           // as for `player run`; `maxSeconds` 0 plays without a limit
  int width = 1280;         // window size in points
  int height = 720;
  std::string screenshot;   // a PNG written after `after` seconds of play, then the player quits
  double after = 0;
  std::string record;       // the session written as a play script for `player run --script`
  std::string input;        // made-up window input (JSON), for tests and demonstrations
};

/// True when this build has the window backend and a display is present (DISPLAY or
/// WAYLAND_DISPLAY); without one `PlayInWindow` still works, on SDL's dummy video driver.
bool WindowAvailable();

/// Plays a catalog in a window in real time until the window is closed or the game quits, host
/// calls on standard output as `RunCatalog` prints them. Returns the process exit code: the
/// player's, 2 for bad options, 3 when `maxSeconds` ended it, 4 when no window opens (or the
/// build has none).
int PlayInWindow(const PlayOptions& options);

}  // namespace player
