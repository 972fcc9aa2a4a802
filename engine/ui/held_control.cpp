/*
 * Finds the live component of an object that implements a control interface, and asks a turnable
 * for its step.
 */
#include "engine/ui/held_control.h"

#include "engine/core/dispatcher.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

template <class T>
const T* LiveOf(const SceneObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    if (!component.IsLive()) continue;
    // The interfaces do not derive from `Component`, so this casts across to the component's other
    // base; component order decides between several.
    if (const auto* found = dynamic_cast<const T*>(&component)) return found;
  }
  return nullptr;
}

}  // namespace

const Holdable* HoldableOf(const SceneObject& object) { return LiveOf<Holdable>(object); }
const Turnable* TurnableOf(const SceneObject& object) { return LiveOf<Turnable>(object); }

std::optional<Vec2> TurnStepOf(World& world, const Turnable& turnable) {
  std::optional<Vec2> step;
  // If the call fails, `step` keeps its initial empty value.
  Dispatch(world.Log(), "Turnable.TurnStep", [&] { step = turnable.TurnStep(world); });
  return step;
}

}  // namespace engine
