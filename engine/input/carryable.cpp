/*
 * Finds an object's carry behaviour by testing its components in order; the first match wins.
 */
#include "engine/input/carryable.h"

#include "engine/core/scene_object.h"

namespace engine {

const Carryable* CarryableOf(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (const auto* carryable = dynamic_cast<const Carryable*>(&object.ComponentAt(i))) return carryable;
  }
  return nullptr;
}

}  // namespace engine
