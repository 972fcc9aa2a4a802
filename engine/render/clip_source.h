#pragma once

#include "engine/core/math_types.h"

namespace engine {

class SceneObject;

/// Implemented by a component that shows only part of its object's subtree (a mask): what lies
/// outside is neither drawn nor hit by the pointer, whether it is a UI graphic or a collider.
class ClipSource {
 public:
  virtual ~ClipSource() = default;
  /// Whether the subtree is seen at `screen` (pixels, origin bottom-left); a clip that is not in
  /// effect (not live) shows everything.
  virtual bool ShowsScreenPoint(Vec2 screen) const = 0;
};

/// Whether `object` is seen at `screen`: no live clip source on it or its ancestors hides it.
bool IsShownAt(const SceneObject& object, Vec2 screen);

}  // namespace engine
