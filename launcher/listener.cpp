/*
 * Reports to the Android activity that the player has initialised, and returns at once on other
 * platforms.
 */
#include "launcher/listener.h"

#include "engine/core/world.h"
#include "launcher/android.h"

namespace launcher::AndroidHelper {

void Listener::OnPlayerInitialized(engine::World& world) {
  if (world.Platform() != engine::RuntimePlatform::Android) return;
  Android::Call(world, Methods::onPlayerInitialized);
}

}  // namespace launcher::AndroidHelper
