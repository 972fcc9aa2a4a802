/*
 * Turns a sprite's fields into what the rest of the engine asks for: content fields, one sorting
 * key, animated colour and picture, and an outline for physics. Animation first resolves a
 * property name to an id, then hands that id back with each value or sprite. The outline is worked
 * out afresh on each call from the current sprite and flips.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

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
  // Layer 1 with order -5 gives 4294967291, still above layer 0 at its highest order, 2147483647.
  return static_cast<std::int64_t>(sortingLayer) * (std::int64_t{1} << 32) + sortingOrder;
}

namespace {
// Must differ from the ids `ColorChannelId` returns, since both share one id space.
constexpr int kSpriteProperty = 4;
}  // namespace

int SpriteRenderer::AnimatedPropertyId(std::string_view property) const {
  return property == "sprite" ? kSpriteProperty : ColorChannelId(property);
}

void SpriteRenderer::SetAnimatedValue(int id, float value) { SetColorChannel(color, id, value); }

bool SpriteRenderer::SetAnimatedSprite(int id, std::shared_ptr<const Sprite> shown) {
  if (id != kSpriteProperty) return false;
  sprite = std::move(shown);
  return true;
}

std::vector<Vec2> SpriteRenderer::PhysicsOutline() const {
  if (!sprite) return {};
  const Vec2 size = sprite->Size();
  // Negated comparisons also turn away a NaN size.
  if (!(size.x > 0) || !(size.y > 0)) return {};
  Vec2 pivot = sprite->Pivot();
  // Mirroring happens about the pivot, so a pivot at 0.25 moves to 0.75 of the width.
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  const std::vector<Vec2>& traced = sprite->PhysicsShape();
  if (traced.empty()) {
    return {{left, bottom}, {left + size.x, bottom}, {left + size.x, bottom + size.y}, {left, bottom + size.y}};
  }
  const float unitsPerPixel = size.x / sprite->Rect().width;
  std::vector<Vec2> outline;
  outline.reserve(traced.size());
  for (const Vec2 pixel : traced) {
    const Vec2 unit = pixel * unitsPerPixel;
    outline.push_back({left + (flipX ? size.x - unit.x : unit.x), bottom + (flipY ? size.y - unit.y : unit.y)});
  }
  // A single mirror turns the outline clockwise.
  if (flipX != flipY) std::reverse(outline.begin(), outline.end());
  return outline;
}

}  // namespace engine
