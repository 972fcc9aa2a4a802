#pragma once

#include <optional>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {

class PointerModel;
class SceneObject;
class World;

/// What a tap on a control does with tap-then-tap: nothing special, hold it down until the next
/// tap (a control that acts while held), or take hold of it so that the next tap drags it there
/// (a control turned by dragging).
enum class TapHold { None, Hold, Drag };

/// Something that handles pointers before world colliders do: the UI event system. The input
/// system runs every layer's `Frame` first, then offers each primary press to world colliders
/// only when no layer `Blocks` the point.
class PointerLayer {
 public:
  virtual ~PointerLayer() = default;
  /// Runs in the frame's input phase, before any collider hook of that frame.
  virtual void Frame(World& world, const PointerModel& pointers) = 0;
  /// Whether a press at this screen point (pixels) belongs to the layer, so that no collider gets it.
  virtual bool Blocks(World& world, Vec2 screenPoint) = 0;
  /// Where on the screen (pixels) the layer shows `object`, for pointing at it by name (the
  /// centre of a UI element); none when the object is not the layer's.
  virtual std::optional<Vec2> ScreenPointOf(World& world, const SceneObject& object) {
    (void)world;
    (void)object;
    return std::nullopt;
  }
  /// What tap-then-tap does with a tap at this screen point (pixels), and on which object; none
  /// when the point is not the layer's or a tap there is an ordinary tap.
  virtual TapHold HoldsOnTap(World& world, Vec2 screenPoint, Ref<SceneObject>& control) {
    (void)world;
    (void)screenPoint;
    (void)control;
    return TapHold::None;
  }
};

}  // namespace engine
