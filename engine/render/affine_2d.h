#pragma once

#include <cmath>

#include "engine/core/math_types.h"

namespace engine {

/// A 2D affine map: (x', y') = (a x + b y + tx, c x + d y + ty).
struct Affine2D {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float tx = 0;
  float ty = 0;

  /// Scales by (sx, sy), then turns by `degrees` counter-clockwise, then moves by (x, y).
  static Affine2D FromParts(float x, float y, float degrees, float sx, float sy) {
    const float radians = degrees * 0.017453292519943295f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine * sx, -sine * sy, sine * sx, cosine * sy, x, y};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  /// The direction of the map's x axis, in degrees.
  float Rotation() const { return std::atan2(c, a) * 57.29577951308232f; }
  /// This map after `inner`: first `inner`, then this.
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
  }
};

}  // namespace engine
