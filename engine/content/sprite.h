#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/texture.h"
#include "engine/core/math_types.h"

namespace engine {

/// Part of a texture in pixels, from the texture's bottom-left corner.
struct SpriteRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(SpriteRect, SpriteRect) = default;
};

/// The edges of a sprite that keep their size when a UI image stretches it ("9-slice"), in
/// pixels of the sprite's rectangle.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

/// A picture to draw: a rectangle of a texture, its pivot and its scale in pixels per world unit.
class Sprite final : public Asset {
 public:
  Sprite(std::string path, std::shared_ptr<const Texture> texture, SpriteRect rect, Vec2 pivot, float pixelsPerUnit,
         SpriteBorder border = {});
  AssetKind Kind() const override { return AssetKind::Sprite; }

  const Texture& GetTexture() const { return *m_texture; }
  const std::shared_ptr<const Texture>& TexturePtr() const { return m_texture; }
  SpriteRect Rect() const { return m_rect; }
  /// The point the sprite is placed and turned by, as a fraction of the rectangle (0.5, 0.5 is the
  /// centre, 0, 0 the bottom-left corner).
  Vec2 Pivot() const { return m_pivot; }
  float PixelsPerUnit() const { return m_pixelsPerUnit; }
  /// Edges kept unstretched by a sliced image; empty when none were given.
  SpriteBorder Border() const { return m_border; }
  /// Size in world units: the rectangle's size divided by pixels per unit.
  Vec2 Size() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }
  /// The convex outline of the picture's visible pixels, in pixels from the rectangle's bottom-left
  /// corner (see `TraceConvexOutline`), traced on the first call and kept; empty when nothing is
  /// visible or the picture does not decode. Safe from any thread.
  const std::vector<Vec2>& PhysicsShape() const;

 private:
  std::shared_ptr<const Texture> m_texture;
  SpriteRect m_rect;
  Vec2 m_pivot;
  float m_pixelsPerUnit;
  SpriteBorder m_border;
  mutable std::mutex m_shapeMutex;
  mutable std::optional<std::vector<Vec2>> m_physicsShape;
};

}  // namespace engine
