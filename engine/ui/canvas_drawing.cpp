/*
 * Walks a canvas's objects from the root down and adds their images, texts and particles to a draw
 * list, parents before children. Each graphic is worked out in its element's own space, then taken
 * through the element's transform and the view to render pixels. The painter carries the view,
 * list and measurer through the walk, and the list's clip is the state that changes on the way: a
 * mask narrows it for its children and it is put back afterwards.
 */
#include "engine/ui/canvas_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_view.h"
#include "engine/render/nine_slice.h"
#include "engine/render/particle_drawing.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// The reference density of UI sprites: at 100 pixels per unit one sprite pixel is one canvas unit.
constexpr float kReferencePixelsPerUnit = 100;

// Holds references and a borrowed pointer, so it must not outlive the call that made it. A null
// `measurer` means texts are skipped.
struct Painter {
  const DrawView& view;
  DrawList& list;
  TextMeasurer* measurer;
};

// How one copy of a graphic is drawn: moved by `offset` in its own units, and in `color` instead
// of its own when set (the copies an outline effect draws behind it).
struct Copy {
  Vec2 offset;
  // Borrowed from the outline component, so a copy is used only while that component is there.
  const Color* color = nullptr;
  bool useGraphicAlpha = true;

  // An outline alpha of 0.5 on a graphic of alpha 0.8 in a group of alpha 0.5 gives 0.2; without
  // `useGraphicAlpha` it gives 0.25.
  Color Tint(Color own, float alpha) const {
    if (!color) {
      own.a *= alpha;
      return own;
    }
    Color tint = *color;
    tint.a *= (useGraphicAlpha ? own.a : 1) * alpha;
    return tint;
  }
};

// Takes pixels counted from the sprite rectangle's bottom-left and returns fractions of the
// texture, top before bottom. In a texture 100 high, a sprite at y = 20 with pixels 0 to 30 spans
// 0.5 to 0.8. The texture's size must not be 0.
TextureArea AreaOf(const Sprite& sprite, float x0, float y0, float x1, float y1) {
  const auto tw = static_cast<float>(sprite.GetTexture().Width());
  const auto th = static_cast<float>(sprite.GetTexture().Height());
  const SpriteRect s = sprite.Rect();
  // Texture rows run from the top; sprite pixels from the rectangle's bottom.
  return {(s.x + x0) / tw, 1 - (s.y + y1) / th, (s.x + x1) / tw, 1 - (s.y + y0) / th};
}

// A rectangle of an element's own space in render pixels: bottom-left, top-left, top-right,
// bottom-right.
void CornersOf(const Transform& t, const UiRect& r, const DrawView& view, Vec2 corners[4]) {
  corners[0] = view.ToRender(t.TransformPoint({r.x, r.y, 0}));
  corners[1] = view.ToRender(t.TransformPoint({r.x, r.y + r.height, 0}));
  corners[2] = view.ToRender(t.TransformPoint({r.x + r.width, r.y + r.height, 0}));
  corners[3] = view.ToRender(t.TransformPoint({r.x + r.width, r.y, 0}));
}

void AddRect(const Transform& t, UiRect r, std::shared_ptr<const Texture> texture, TextureArea area, Color tint,
             const SceneObject& source, Painter& painter, Vec2 offset) {
  // Moved before the transform is applied, so the offset turns and scales with the element.
  r.x += offset.x;
  r.y += offset.y;
  Vec2 corners[4];
  CornersOf(t, r, painter.view, corners);
  painter.list.AddQuad(corners, std::move(texture), area, tint, source);
}

// A sliced image: nine pieces, the corners at the sprite's own size, the edges stretched along
// them and the middle both ways.
void AddSliced(const Image& image, const Sprite& sprite, UiRect rect, Color tint, Painter& painter, Vec2 offset) {
  const SpriteRect s = sprite.Rect();
  const SpriteBorder border = sprite.Border();
  // At 200 pixels per unit a sprite pixel covers half a canvas unit. The caller has made sure that
  // the density is above 0.
  const float unitsPerPixel = kReferencePixelsPerUnit / sprite.PixelsPerUnit();
  const SliceAxis across = SliceAlong(rect.x, rect.width, s.width, border.left, border.right, unitsPerPixel);
  const SliceAxis up = SliceAlong(rect.y, rect.height, s.height, border.bottom, border.top, unitsPerPixel);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // `at` holds the cuts in the element's space and `pixel` the matching cuts in the sprite, so
      // the same index must be used in both.
      const float x0 = across.at[column], x1 = across.at[column + 1];
      const float y0 = up.at[row], y1 = up.at[row + 1];
      // A side without a border, or one squeezed to nothing, leaves an empty piece.
      if (x1 <= x0 || y1 <= y0) continue;
      const TextureArea area =
          AreaOf(sprite, across.pixel[column], up.pixel[row], across.pixel[column + 1], up.pixel[row + 1]);
      AddRect(image.Object().transform, {x0, y0, x1 - x0, y1 - y0}, sprite.TexturePtr(), area, tint, image.Object(),
              painter, offset);
    }
  }
}

void AddImage(const Image& image, const RectTransform& rectTransform, float alpha, Painter& painter, const Copy& copy) {
  UiRect rect = rectTransform.Rect();
  const Color tint = copy.Tint(image.color, alpha);
  const std::shared_ptr<const Sprite>& sprite = image.ShownSprite();
  // An image without a sprite is a plain rectangle in its tint.
  if (!sprite) {
    AddRect(image.Object().transform, rect, nullptr, {}, tint, image.Object(), painter, copy.offset);
    return;
  }
  // `AreaOf` divides by both sizes.
  if (!(sprite->GetTexture().Width() > 0) || !(sprite->GetTexture().Height() > 0)) return;
  // A sliced image without borders, or without a usable density, falls through and is stretched
  // whole. `preserveAspect` has no effect on one that is really sliced.
  if (image.type == ImageType::Sliced && !sprite->Border().IsEmpty() && sprite->PixelsPerUnit() > 0) {
    AddSliced(image, *sprite, rect, tint, painter, copy.offset);
    return;
  }
  const SpriteRect s = sprite->Rect();
  if (image.preserveAspect && s.width > 0 && s.height > 0 && rect.width > 0 && rect.height > 0) {
    const float aspect = s.width / s.height;
    // The rectangle is too wide for the sprite, so it is narrowed and centred: a square sprite in
    // 200 by 100 is drawn 100 wide, moved in by 50. The other branch does the same for the height.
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
  AddRect(image.Object().transform, rect, sprite->TexturePtr(), AreaOf(*sprite, 0, 0, s.width, s.height), tint,
          image.Object(), painter, copy.offset);
}

void AddText(const Text& label, const RectTransform& rectTransform, float alpha, Painter& painter, const Copy& copy) {
  if (!painter.measurer || label.fontSize <= 0 || label.text.empty()) return;
  const UiRect rect = rectTransform.Rect();
  const Transform& transform = label.Object().transform;
  // Render pixels per unit of the element's own space, measured along its height.
  const Vec2 origin = painter.view.ToRender(transform.TransformPoint({rect.x, rect.y, 0}));
  const Vec2 unitUp = painter.view.ToRender(transform.TransformPoint({rect.x, rect.y + 1, 0}));
  const float pixelScale = (unitUp - origin).Length();
  // The scale is a divisor below, so a label flattened to almost nothing or with a broken
  // transform is left out. The negated test also catches NaN.
  if (!(pixelScale > 1e-4f) || !std::isfinite(pixelScale)) return;

  // The layout works in render pixels, so the wrapping width is scaled up here and its results are
  // divided by `pixelScale` below.
  TextLayout::Source source{label.text, label.richText, label.font ? label.font->File().string() : std::string(),
                            label.fontSize, pixelScale, rect.width * pixelScale};
  const TextLayout& layout = label.Layout(source, *painter.measurer);
  const Vec2 align = label.AlignmentFractions();
  const float block = static_cast<float>(layout.Height()) / pixelScale;
  // Starts at the top edge of the whole block. For a rectangle 100 high at y = 0 and a block of
  // 40, an alignment of 0 gives 40, 0.5 gives 70 and 1 gives 100.
  float top = rect.y + block + (rect.height - block) * align.y;  // of the line, local units
  const auto render = [&](float x, float y) {
    return painter.view.ToRender(transform.TransformPoint({x + copy.offset.x, y + copy.offset.y, 0}));
  };
  for (const TextLayout::Line& line : layout.Lines()) {
    // Each line is aligned by its own width, so lines of different lengths start at different
    // places.
    const float left = rect.x + (rect.width - static_cast<float>(line.width) / pixelScale) * align.x;
    for (const TextLayout::Piece& piece : line.pieces) {
      if (piece.text.empty()) continue;
      const float x0 = left + static_cast<float>(piece.x) / pixelScale;
      const float x1 = x0 + static_cast<float>(piece.width) / pixelScale;
      // `piece.top` counts down from the top of the line while local y runs up, hence the
      // subtraction.
      const float y1 = top - static_cast<float>(piece.top) / pixelScale;
      const float y0 = y1 - static_cast<float>(piece.height) / pixelScale;
      const Vec2 corners[4] = {render(x0, y0), render(x0, y1), render(x1, y1), render(x1, y0)};
      // A piece's own colour replaces the label's, but an outline copy still draws in the
      // outline's colour and takes at most the alpha from the piece.
      painter.list.AddText(corners, piece.text, piece.face, copy.Tint(piece.color.value_or(label.color), alpha), label.Object());
    }
    top -= static_cast<float>(line.height) / pixelScale;
  }
}

// The clip of a masked subtree: the mask's rectangle's bounding box in render pixels.
RenderBox MaskBox(const RectTransform& rectTransform, const DrawView& view) {
  Vec2 corners[4];
  CornersOf(rectTransform.Object().transform, rectTransform.Rect(), view, corners);
  // A turned mask therefore clips to the upright box around it, not to its slanted edges.
  return RenderBox::Around(corners);
}

void AddObject(const SceneObject& object, bool isRoot, Painter& painter) {
  // Returning here leaves out the whole subtree.
  if (!object.ActiveInHierarchy()) return;
  if (!isRoot) {
    // A disabled nested canvas hides everything below it. The starting canvas is exempt from this
    // test.
    if (const Ref<Canvas> nested = object.GetComponent<Canvas>(); nested && !nested->IsEnabled()) return;
  }
  const Ref<RectTransform> rectTransform = object.GetComponent<RectTransform>();
  bool isMask = false;
  bool showsGraphic = true;
  float alpha = -1;  // worked out at the first graphic
  // Masks are looked for in a pass of their own, since one may come after the graphic it hides in
  // the component order.
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    if (const auto* mask = dynamic_cast<const Mask*>(&component); mask && mask->IsLive()) {
      isMask = true;
      showsGraphic = showsGraphic && mask->showMaskGraphic;
    }
    if (dynamic_cast<const RectMask2D*>(&component) && component.IsLive()) isMask = true;
  }
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    if (!component.IsLive()) continue;
    // Particles need no rectangle and are drawn even when a mask hides its own graphic.
    if (const auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
      AddParticleDraws(*particles, painter.view, painter.list);
      continue;
    }
    const auto* graphic = dynamic_cast<const Graphic*>(&component);
    if (!graphic || !rectTransform || !showsGraphic) continue;
    // Worked out at most once per object, and not at all for objects without a graphic to show.
    if (alpha < 0) alpha = CanvasGroup::CombinedAlpha(object);
    // An outline draws the graphic four times behind it, moved diagonally, in its colour.
    std::vector<Copy> copies;
    if (const Ref<Outline> outline = object.GetComponent<Outline>(); outline && outline->IsLive()) {
      const Vec2 d = outline->effectDistance;
      for (const Vec2 offset : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
        copies.push_back({offset, &outline->effectColor, outline->useGraphicAlpha});
      }
    }
    // The plain copy comes last so that it lies over the outline copies.
    copies.push_back({});
    for (const Copy& copy : copies) {
      if (const auto* image = dynamic_cast<const Image*>(graphic)) AddImage(*image, *rectTransform, alpha, painter, copy);
      if (const auto* text = dynamic_cast<const Text*>(graphic)) AddText(*text, *rectTransform, alpha, painter, copy);
    }
  }
  // Taken after the object's own graphics are added, so a mask clips its children but not itself.
  const RenderBox outer = painter.list.Clip();
  if (isMask && rectTransform) {
    // Intersecting with the outer clip means a nested mask can narrow the visible area but not
    // widen it.
    const RenderBox inner = MaskBox(*rectTransform, painter.view).Intersect(outer);
    // Nothing below a mask that shows nothing can be seen.
    if (inner.IsEmpty()) return;
    painter.list.SetClip(inner);
  }
  for (int i = 0; i < object.ChildCount(); ++i) AddObject(object.ChildAt(i), false, painter);
  // Puts the clip back so that siblings of a masked object are not cut by its mask. The early
  // return above comes before the clip is changed, so it has nothing to restore.
  painter.list.SetClip(outer);
}

}  // namespace

void AddCanvasDraws(const Canvas& canvas, const DrawView& view, DrawList& list, TextMeasurer* measurer) {
  Painter painter{view, list, measurer};
  AddObject(canvas.Object(), true, painter);
}

}  // namespace engine
