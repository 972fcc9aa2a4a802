// The entry point of the window module, the one symbol the player program looks up in it.
#include "apps/player/window/window_module.h"

#include "apps/player/window_play.h"

extern "C" int PlayerWindowPlay(const player::PlayOptions* options, int abiVersion) {
  if (abiVersion != player::kWindowModuleVersion) return player::kWindowModuleMismatch;
  return player::PlayInThisWindowModule(*options);
}
