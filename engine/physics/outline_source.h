#pragma once

#include <vector>

#include "engine/core/math_types.h"

namespace engine {

/// Implemented by a component that can trace its object's picture (a sprite renderer), so that a
/// polygon collider added without points takes that outline.
class OutlineSource {
 public:
  virtual ~OutlineSource() = default;
  /// A closed outline in the object's own units; empty when there is nothing to trace.
  virtual std::vector<Vec2> PhysicsOutline() const = 0;
};

}  // namespace engine
