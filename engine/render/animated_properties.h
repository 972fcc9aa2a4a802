#pragma once

#include <memory>
#include <string_view>

#include "engine/content/color.h"
#include "engine/content/sprite.h"

namespace engine {

/// Implemented, next to `Component`, by a component whose values animation clips may drive
/// (a sprite's colour, a UI element's anchored position). Layers above render implement it for
/// their own components, so the animator needs no knowledge of them.
class AnimatedProperties {
 public:
  virtual ~AnimatedProperties() = default;
  /// A non-negative id for `property` ("color.a"), or -1 when this component has no such value.
  virtual int AnimatedPropertyId(std::string_view property) const = 0;
  /// Sets a number that `AnimatedPropertyId` named.
  virtual void SetAnimatedValue(int id, float value) = 0;
  /// Shows `sprite` for a property that takes pictures; false when `id` takes numbers.
  virtual bool SetAnimatedSprite(int id, std::shared_ptr<const Sprite> sprite) {
    (void)id;
    (void)sprite;
    return false;
  }

 protected:
  /// 0 to 3 for "color.r", "color.g", "color.b", "color.a"; -1 for anything else.
  static int ColorChannelId(std::string_view property);
  /// Sets the channel that `ColorChannelId` gave.
  static void SetColorChannel(Color& color, int channel, float value);
};

}  // namespace engine
