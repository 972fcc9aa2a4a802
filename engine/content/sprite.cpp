/*
 * Stores a sprite's values and traces its outline on demand: PhysicsShape decodes the texture,
 * passes the pixels to TraceConvexOutline and keeps the result.
 */
#include "engine/content/sprite.h"

#include "engine/content/sprite_outline.h"

namespace engine {

Sprite::Sprite(std::string path, std::shared_ptr<const Texture> texture, SpriteRect rect, Vec2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : Asset(std::move(path)),
      m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit),
      m_border(border) {}

const std::vector<Vec2>& Sprite::PhysicsShape() const {
  std::lock_guard<std::mutex> lock(m_shapeMutex);
  // The lock is held through decoding and tracing, so concurrent first callers wait instead of
  // tracing twice. A failed decode is kept as an empty shape and not retried.
  if (!m_physicsShape) {
    // Decoded for the trace only: the texture keeps no pixels for it.
    std::string error;
    const std::vector<std::uint8_t> pixels = m_texture ? m_texture->ReadPixels(error) : std::vector<std::uint8_t>();
    m_physicsShape = pixels.empty() ? std::vector<Vec2>()
                                    : TraceConvexOutline(pixels, m_texture->Width(), m_texture->Height(), m_rect);
  }
  return *m_physicsShape;
}

}  // namespace engine
