#include "engine/render/sprite_area.h"

#include "engine/content/sprite.h"

namespace engine {

std::optional<TextureArea> SpriteArea(const Sprite& sprite) {
  const SpriteRect s = sprite.Rect();
  const auto tw = static_cast<float>(sprite.GetTexture().Width());
  const auto th = static_cast<float>(sprite.GetTexture().Height());
  if (!(tw > 0) || !(th > 0)) return std::nullopt;
  // Sprite rectangles count from the bottom-left, texture areas from the top-left.
  return TextureArea{s.x / tw, 1 - (s.y + s.height) / th, (s.x + s.width) / tw, 1 - s.y / th};
}

}  // namespace engine
