#include "engine/backend/sdl/canvas_painter.h"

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

void PaintImage(const Image& image, const View& view, PaintContext& context, float alpha) {
  const Ref<RectTransform> rectTransform = image.Object().GetComponent<RectTransform>();
  if (!rectTransform) return;
  UiRect rect = rectTransform->Rect();
  const std::shared_ptr<const Sprite>& sprite = image.ShownSprite();
  SDL_Texture* texture = nullptr;
  TextureArea area;
  if (sprite) {
    texture = context.textures.Get(sprite->TexturePtr());
    if (!texture) return;
    const SpriteRect s = sprite->Rect();
    const auto tw = static_cast<float>(sprite->GetTexture().Width());
    const auto th = static_cast<float>(sprite->GetTexture().Height());
    area = {s.x / tw, 1 - (s.y + s.height) / th, (s.x + s.width) / tw, 1 - s.y / th};
    if (image.preserveAspect && s.width > 0 && s.height > 0 && rect.width > 0 && rect.height > 0) {
      const float aspect = s.width / s.height;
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
  if (!isRoot) {
    if (const Ref<Canvas> nested = object.GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
  }
  bool hasGraphic = false;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    hasGraphic = hasGraphic || dynamic_cast<const Graphic*>(&component);
  }
  if (hasGraphic) {
    const float alpha = CanvasGroup::CombinedAlpha(object);
    for (int i = 0; i < object.ComponentCount(); ++i) {
      const Component& component = object.ComponentAt(i);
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
