// The window entry points of a build without the SDL backend.
#include <iostream>

#include "apps/player/window_play.h"

namespace player {

bool WindowAvailable() { return false; }

int PlayInWindow(const PlayOptions&) {
  std::cerr << "player play: this player was built without a window (SDL2 was missing at configure time)\n";
  return 4;
}

}  // namespace player
