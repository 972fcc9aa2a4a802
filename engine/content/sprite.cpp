#include "engine/content/sprite.h"

namespace engine {

Sprite::Sprite(std::string path, std::shared_ptr<const Texture> texture, SpriteRect rect, Vec2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : Asset(std::move(path)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit),
      m_border(border) {}

}  // namespace engine
