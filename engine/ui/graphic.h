#pragma once

#include <memory>
#include <optional>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/render/animated_properties.h"

namespace engine {

class Canvas;

/// Something drawn on a canvas over its object's `RectTransform` (an image, a text label). A
/// graphic catches pointer hits when it is live, `raycastTarget` is set, it lies below a canvas,
/// the canvas groups above it let hits through and the point is inside its rectangle and not
/// clipped away by a mask above it; its colour does not matter, so a fully transparent graphic
/// still catches hits.
class Graphic : public Component, public AnimatedProperties {
 public:
  Color color;
  bool raycastTarget = true;  // catches pointer hits

  /// The nearest enabled canvas on this object or above it; null when none.
  Canvas* GetCanvas() const;
  /// Whether a pointer at `screen` (pixels) hits this graphic; the world point where it meets the
  /// canvas goes to `world`.
  bool IsHitAt(Vec2 screen, Vec3* world = nullptr) const;
  /// Whether the point lies on this live graphic as placed (below a canvas, inside the rectangle,
  /// not clipped away), whatever `raycastTarget` and the canvas groups say.
  bool Covers(Vec2 screen, Vec3* world = nullptr) const;
  /// "color.r" to "color.a".
  int AnimatedPropertyId(std::string_view property) const override { return ColorChannelId(property); }
  void SetAnimatedValue(int id, float value) override { SetColorChannel(color, id, value); }

  static FieldList<Graphic> ContentFields();
};

}  // namespace engine
