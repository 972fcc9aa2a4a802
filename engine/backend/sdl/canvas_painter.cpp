/*
 * Walks a canvas's object tree depth first and turns its images into quads, handing text to the
 * text painter. PaintObject() decides what is visible and finds the alpha; PaintImage() picks the
 * texture and the rectangle, and passes sliced sprites with a border on to PaintSliced().
 * Rectangles stay in the object's local canvas units until their corners go through its transform
 * and then the view.
 */
#include "engine/backend/sdl/canvas_painter.h"

#include "engine/backend/sdl/nine_slice.h"
#include "engine/backend/sdl/paint_context.h"
#include "engine/backend/sdl/quad_drawing.h"
#include "engine/backend/sdl/text_painter.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::sdl {

namespace {

// The reference density of UI sprites: at 100 pixels per unit one sprite pixel is one canvas unit.
constexpr float kReferencePixelsPerUnit = 100;

// A sliced image: nine pieces, the corners at the sprite's own size, the edges stretched along
// them and the middle both ways.
void PaintSliced(const Image& image, const Sprite& sprite, SDL_Texture* texture, UiRect rect, const View& view,
                 PaintContext& context, Color tint) {
  const SpriteRect s = sprite.Rect();
  const SpriteBorder border = sprite.Border();
  const float unitsPerPixel = kReferencePixelsPerUnit / sprite.PixelsPerUnit();
  // Each axis holds four cut positions, in canvas units (at) and in sprite pixels (pixel); piece i
  // lies between cuts i and i + 1.
  const SliceAxis across = SliceAlong(rect.x, rect.width, s.width, border.left, border.right, unitsPerPixel);
  const SliceAxis up = SliceAlong(rect.y, rect.height, s.height, border.bottom, border.top, unitsPerPixel);
  const auto tw = static_cast<float>(sprite.GetTexture().Width());
  const auto th = static_cast<float>(sprite.GetTexture().Height());
  const Transform& t = image.Object().transform;
  const auto render = [&](float x, float y) { return view.ToRender(t.TransformPoint({x, y, 0})); };
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const float x0 = across.at[column], x1 = across.at[column + 1];
      const float y0 = up.at[row], y1 = up.at[row + 1];
      if (x1 <= x0 || y1 <= y0) continue;
      // Bottom left, top left, top right, bottom right in canvas space; PaintImage() uses the same
      // order.
      const Vec2 corners[4] = {render(x0, y0), render(x0, y1), render(x1, y1), render(x1, y0)};
      // Texture rows run from the top; sprite pixels from the rectangle's bottom.
      const TextureArea area{(s.x + across.pixel[column]) / tw, 1 - (s.y + up.pixel[row + 1]) / th,
                             (s.x + across.pixel[column + 1]) / tw, 1 - (s.y + up.pixel[row]) / th};
      DrawQuad(context.renderer, texture, corners, area, tint);
    }
  }
}

void PaintImage(const Image& image, const View& view, PaintContext& context, float alpha) {
  const Ref<RectTransform> rectTransform = image.Object().GetComponent<RectTransform>();
  if (!rectTransform) return;
  UiRect rect = rectTransform->Rect();
  const std::shared_ptr<const Sprite>& sprite = image.ShownSprite();
  // Stays null for an image without a sprite, which still gets its rectangle; a sprite whose
  // texture can't be had draws nothing.
  SDL_Texture* texture = nullptr;
  TextureArea area;
  if (sprite) {
    texture = context.textures.Get(sprite->TexturePtr());
    if (!texture) return;
    // A sliced sprite with an empty border falls through to the single quad below. The sliced path
    // returns before preserveAspect is looked at.
    if (image.type == ImageType::Sliced && !sprite->Border().IsEmpty()) {
      Color tint = image.color;
      tint.a *= alpha;
      PaintSliced(image, *sprite, texture, rect, view, context, tint);
      return;
    }
    const SpriteRect s = sprite->Rect();
    const auto tw = static_cast<float>(sprite->GetTexture().Width());
    const auto th = static_cast<float>(sprite->GetTexture().Height());
    // Vertical fractions count from the top: a sprite at y 20 and 30 high in a texture of 100
    // spans 0.5 to 0.8.
    area = {s.x / tw, 1 - (s.y + s.height) / th, (s.x + s.width) / tw, 1 - s.y / th};
    // Sizes of zero would break the divisions below, so such an image keeps its full rectangle.
    if (image.preserveAspect && s.width > 0 && s.height > 0 && rect.width > 0 && rect.height > 0) {
      const float aspect = s.width / s.height;
      // A square sprite in a 200 x 100 rectangle becomes 100 wide and moves right by 50; in 100 x
      // 200 it becomes 100 high and moves up by 50.
      if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        rect.x += (rect.width - width) / 2;
        rect.width = width;
      } else {
        const float height = rect.width / aspect;
        rect.y += (rect.height - height) / 2;
        rect.height = height;
      }
    }
  }
  const Transform& t = image.Object().transform;
  const Vec2 corners[4] = {view.ToRender(t.TransformPoint({rect.x, rect.y, 0})),
                           view.ToRender(t.TransformPoint({rect.x, rect.y + rect.height, 0})),
                           view.ToRender(t.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0})),
                           view.ToRender(t.TransformPoint({rect.x + rect.width, rect.y, 0}))};
  Color tint = image.color;
  tint.a *= alpha;
  DrawQuad(context.renderer, texture, corners, area, tint);
}

void PaintObject(const SceneObject& object, bool isRoot, const View& view, PaintContext& context) {
  if (!object.ActiveInHierarchy()) return;
  // Only canvases below the root are tested; whether the root canvas is enabled is left to the
  // caller.
  if (!isRoot) {
    if (const Ref<Canvas> nested = object.GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
  }
  bool hasGraphic = false;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    hasGraphic = hasGraphic || dynamic_cast<const Graphic*>(&component);
  }
  // The alpha is the same for all graphics of an object, so it is found once, and not at all for
  // objects without one.
  if (hasGraphic) {
    const float alpha = CanvasGroup::CombinedAlpha(object);
    for (int i = 0; i < object.ComponentCount(); ++i) {
      const Component& component = object.ComponentAt(i);
      // A disabled graphic is skipped alone; the object's children are still painted.
      if (!component.IsLive()) continue;
      if (const auto* image = dynamic_cast<const Image*>(&component)) PaintImage(*image, view, context, alpha);
      if (const auto* text = dynamic_cast<const Text*>(&component)) PaintText(*text, view, context, alpha);
    }
  }
  for (int i = 0; i < object.ChildCount(); ++i) PaintObject(object.ChildAt(i), false, view, context);
}

}  // namespace

void PaintCanvas(const Canvas& canvas, const View& view, PaintContext& context) {
  PaintObject(canvas.Object(), true, view, context);
}

}  // namespace engine::sdl
