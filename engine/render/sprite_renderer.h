#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/content/sprite.h"
#include "engine/core/component.h"
#include "engine/render/animated_properties.h"
#include "engine/physics/outline_source.h"
#include "engine/render/draw_order_source.h"

namespace engine {

/// Draws a sprite at its object, placed by the sprite's pivot and sized by its pixels per unit,
/// tinted by `color`. Sprites are drawn by `sortingLayer`, then `sortingOrder` (higher on top);
/// the same order decides which collider a press goes to. Its outline, for a polygon collider
/// added without points, is the convex outline of the sprite's visible pixels (its rectangle
/// when the picture has none or does not decode).
class SpriteRenderer final : public Component,
                             public DrawOrderSource,
                             public OutlineSource,
                             public AnimatedProperties {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color;
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  std::int64_t DrawOrder() const override;
  std::vector<Vec2> PhysicsOutline() const override;
  /// "color.r" to "color.a", and "sprite".
  int AnimatedPropertyId(std::string_view property) const override;
  void SetAnimatedValue(int id, float value) override;
  bool SetAnimatedSprite(int id, std::shared_ptr<const Sprite> shown) override;

  static FieldList<SpriteRenderer> ContentFields();
};

}  // namespace engine
