/*
 * Tells whether an object can be tapped by casting its components to `Tappable` until one is live
 * and takes taps now.
 */
#include "engine/input/tappable.h"

#include "engine/core/scene_object.h"

namespace engine {

bool IsTappable(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    const auto* tappable = dynamic_cast<const Tappable*>(&component);
    if (component.IsLive() && tappable && tappable->TakesTapsNow()) return true;
  }
  return false;
}

}  // namespace engine
