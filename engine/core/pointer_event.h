#pragma once

#include "engine/core/math_types.h"

namespace engine {

class SceneObject;

/// One pointer (mouse or finger) event as hooks receive it. Positions are in screen pixels,
/// origin bottom-left.
struct PointerEvent {
  int pointerId = 0;      // 0..n for touches, -1 for the left mouse button
  Vec2 position;          // where the pointer is now
  Vec2 delta;             // movement since the previous event of this pointer
  Vec2 pressPosition;     // where the pointer went down
  Vec3 worldPosition;     // position mapped into the world by the camera that hit, z = 0
  bool isDragging = false;
  bool isHeld = false;    // the pointer is down: a held button or a touching finger; an enter or
                          // exit while held is the pointer passing over elements during a press
  SceneObject* pointerDrag = nullptr;  // the object being dragged, in the events of a drag (a drop
                                       // names what was dropped); for the call only
};

}  // namespace engine
