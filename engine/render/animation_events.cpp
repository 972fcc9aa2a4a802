/*
 * Counts how often a stretch of play time crosses an event's time, and calls an event's method by
 * name on the components of an object.
 */
#include "engine/render/animation_events.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/dispatcher.h"
#include "engine/core/method_table.h"
#include "engine/core/scene_object.h"

namespace engine {

int TimesPassed(float eventTime, float from, float to, bool fromStart, float length, bool loop) {
  if (eventTime < 0 || eventTime > length) return 0;
  int times = 0;
  if (loop && length > 1e-4f) {
    // With length 2, an event at 0.5 and a play from 1 to 5, `first` is ceil(0.25) = 1; the
    // repeats at 2.5 and 4.5 count, 6.5 is past the end.
    const double first = std::ceil((from - eventTime) / length);
    for (double k = first; k * length + eventTime <= to; ++k) {
      const double at = k * length + eventTime;
      // A repeat exactly at `from` belongs to the step that ended there, unless the play has just
      // begun.
      if (at > from || (fromStart && at >= from)) ++times;
    }
  } else if ((eventTime > from || (fromStart && eventTime >= from)) && eventTime <= to) {
    times = 1;
  }
  return times;
}

bool CallAnimationEvent(SceneObject& object, const std::string& method, const std::string& argument) {
  bool received = false;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (const MethodTable::Method* found = component.Methods().Find(method)) {
      received = true;
      Dispatch(component, method, [&] { (*found)(component, argument); });
    }
  }
  return received;
}

}  // namespace engine
