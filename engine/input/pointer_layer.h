#pragma once

#include <optional>

#include "engine/core/math_types.h"

namespace engine {

class PointerModel;
class SceneObject;
class World;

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
};

}  // namespace engine
