#pragma once

#include "engine/core/math_types.h"

namespace engine {

/// A rectangle of render pixels: origin at the top-left of the screen, y growing downwards, as
/// drawing backends count them.
struct RenderBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  /// The whole pixels that four corners (render pixels) touch; empty for corners that are not finite.
  static RenderBox Around(const Vec2 corners[4]);
  /// The whole pixels wholly within four upright corners; empty when there are none.
  static RenderBox Inside(const Vec2 corners[4]);
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  /// The pixels both boxes cover; empty when they do not meet.
  RenderBox Intersect(const RenderBox& other) const;
  friend bool operator==(const RenderBox&, const RenderBox&) = default;
};

}  // namespace engine
