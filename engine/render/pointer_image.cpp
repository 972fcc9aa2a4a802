/*
 * Keeps one pointer image in each world's state: Set replaces the texture and hot spot together,
 * and Of reads the same object.
 */
#include "engine/render/pointer_image.h"

#include <algorithm>
#include <string>

#include "engine/core/log_stream.h"
#include "engine/core/world.h"

namespace engine {

const PointerImage& PointerImage::Of(World& world) { return world.State<PointerImage>(); }

void PointerImage::Set(World& world, std::shared_ptr<const Texture> texture, Vec2 hotSpot) {
  PointerImage& image = world.State<PointerImage>();
  if (texture) {
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    // The far edges count as inside, so on a 32 x 32 texture (40, -3) becomes (32, 0), while (32,
    // 32) passes without an error.
    const Vec2 inside{std::clamp(hotSpot.x, 0.0f, width), std::clamp(hotSpot.y, 0.0f, height)};
    if (!(inside == hotSpot)) {
      world.Log().Error("render: pointer hot spot (" + std::to_string(hotSpot.x) + ", " + std::to_string(hotSpot.y) +
                        ") is outside the " + std::to_string(texture->Width()) + " x " +
                        std::to_string(texture->Height()) + " pointer image");
    }
    hotSpot = inside;
  } else {
    // Without a texture any given hot spot is dropped, with no error.
    hotSpot = {};
  }
  image.texture = std::move(texture);
  image.hotSpot = hotSpot;
}

}  // namespace engine
