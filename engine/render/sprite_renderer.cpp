#include "engine/render/sprite_renderer.h"

namespace engine {

FieldList<SpriteRenderer> SpriteRenderer::ContentFields() {
  return {{"sprite", &SpriteRenderer::sprite},
          {"color", &SpriteRenderer::color},
          {"sortingLayer", &SpriteRenderer::sortingLayer, "drawn by layer first"},
          {"sortingOrder", &SpriteRenderer::sortingOrder, "then by order; higher on top"},
          {"flipX", &SpriteRenderer::flipX},
          {"flipY", &SpriteRenderer::flipY}};
}

std::int64_t SpriteRenderer::DrawOrder() const {
  return static_cast<std::int64_t>(sortingLayer) * (std::int64_t{1} << 32) + sortingOrder;
}

std::vector<Vec2> SpriteRenderer::PhysicsOutline() const {
  if (!sprite) return {};
  const Vec2 size = sprite->Size();
  if (!(size.x > 0) || !(size.y > 0)) return {};
  Vec2 pivot = sprite->Pivot();
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  return {{left, bottom}, {left + size.x, bottom}, {left + size.x, bottom + size.y}, {left, bottom + size.y}};
}

}  // namespace engine
