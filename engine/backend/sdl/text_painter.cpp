/*
 * Lays out a label's text and draws it as textured quads. PaintText finds how many render pixels
 * one local unit covers, Pieces cuts the text into words, blanks and breaks measured in those
 * pixels, Wrap gathers them into lines, and PaintText places the lines by the label's alignment.
 * Measuring is done in pixels and placing in local units, so sizes are divided by the scale before
 * the transform is applied. Fonts, widths and word images come from the context's font cache.
 */
#include "engine/backend/sdl/text_painter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl/font_cache.h"
#include "engine/backend/sdl/paint_context.h"
#include "engine/backend/sdl/quad_drawing.h"
#include "engine/backend/sdl/rich_text.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::sdl {

namespace {

// Text that needs a larger font than this stops growing: size 100 at 8 pixels per unit asks for
// 800 and gets 400.
constexpr int kLargestPixels = 400;

/// A word, a blank stretch or a line break, in one style, measured in pixels.
struct Piece {
  std::string text;
  TTF_Font* font = nullptr;
  int style = 0;
  Color color;
  int width = 0;
  int lineHeight = 0;
  bool isBlank = false;
  bool isBreak = false;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int height = 0;
};

std::vector<Piece> Pieces(const Text& label, float pixelScale, FontCache& fonts) {
  const std::string file = label.font ? label.font->File().string() : std::string();
  std::vector<Piece> pieces;
  // Without rich text the tags are letters like any other.
  std::vector<TextRun> runs =
      label.richText ? ParseRichText(label.text, label.fontSize) : std::vector<TextRun>(1);
  if (!label.richText) runs.front().text = label.text;
  for (const TextRun& run : runs) {
    // Size 20 in a run scaled by 1.5, at 2 pixels per unit, gives a 60 pixel font, so glyphs are
    // made at the size they are shown.
    const int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * run.sizeScale * pixelScale)),
                                  1, kLargestPixels);
    TTF_Font* font = fonts.Font(file, pixels);
    // One missing font leaves the whole label undrawn, not just its run.
    if (!font) return {};
    const int style = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
    const Color color = run.color.value_or(label.color);
    std::size_t at = 0;
    while (at < run.text.size()) {
      Piece piece{"", font, style, color, 0, TTF_FontLineSkip(font), false, false};
      if (run.text[at] == '\n') {
        piece.isBreak = true;
        ++at;
      } else {
        piece.isBlank = run.text[at] == ' ';
        // The character at `at` matches its own kind, so each pass takes at least one and the loop
        // ends.
        std::size_t end = at;
        while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == piece.isBlank) ++end;
        piece.text = run.text.substr(at, end - at);
        piece.width = fonts.Width(font, style, piece.text);
        at = end;
      }
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

std::vector<Line> Wrap(std::vector<Piece> pieces, float widthPixels) {
  std::vector<Line> lines(1);
  for (Piece& piece : pieces) {
    Line* line = &lines.back();
    if (piece.isBreak) {
      // The break lends its height to an otherwise empty line, so two breaks in a row leave a gap.
      line->height = std::max(line->height, piece.lineHeight);
      lines.emplace_back();
      continue;
    }
    // With room for 100, a word of 60 after a word of 40 and a blank of 10 would reach 110, so it
    // starts a new line and the old one shrinks to 40. A word wider than the rectangle is never
    // split.
    if (!piece.isBlank && line->width > 0 && static_cast<float>(line->width + piece.width) > widthPixels) {
      // Blanks at the end of a wrapped line take no room.
      while (!line->pieces.empty() && line->pieces.back().isBlank) {
        line->width -= line->pieces.back().width;
        line->pieces.pop_back();
      }
      lines.emplace_back();
      line = &lines.back();
    }
    // Blanks that open a later line are dropped, also after a line break; those that open the
    // first line stay.
    if (piece.isBlank && line->pieces.empty() && lines.size() > 1) continue;
    line->width += piece.width;
    line->height = std::max(line->height, piece.lineHeight);
    line->pieces.push_back(std::move(piece));
  }
  return lines;
}

}  // namespace

void PaintText(const Text& label, const View& view, PaintContext& context, float alpha) {
  const Ref<RectTransform> rectTransform = label.Object().GetComponent<RectTransform>();
  if (!rectTransform || label.fontSize <= 0 || label.text.empty()) return;
  const UiRect rect = rectTransform->Rect();
  const Transform& transform = label.Object().transform;
  // Render pixels per unit of the element's own space, measured along its height.
  const Vec2 origin = view.ToRender(transform.TransformPoint({rect.x, rect.y, 0}));
  const Vec2 unitUp = view.ToRender(transform.TransformPoint({rect.x, rect.y + 1, 0}));
  const float pixelScale = (unitUp - origin).Length();
  // The negated comparison also turns away NaN. The scale is a divisor below, so a collapsed
  // transform must stop here.
  if (!(pixelScale > 1e-4f) || !std::isfinite(pixelScale)) return;

  const std::vector<Line> lines = Wrap(Pieces(label, pixelScale, context.fonts), rect.width * pixelScale);
  int blockHeight = 0;
  for (const Line& line : lines) blockHeight += line.height;

  const Vec2 align = label.AlignmentFractions();
  const float block = static_cast<float>(blockHeight) / pixelScale;
  // Local y points up. With rect.y 0, a block of 40 in a height of 100 at fraction 0.5 starts at
  // 70 and ends at 30.
  float y = rect.y + block + (rect.height - block) * align.y;  // top of the block, local units
  for (const Line& line : lines) {
    float x = rect.x + (rect.width - static_cast<float>(line.width) / pixelScale) * align.x;
    for (const Piece& piece : line.pieces) {
      const TextImage image = piece.isBlank ? TextImage{} : context.fonts.Image(piece.font, piece.style, piece.text);
      if (image.texture) {
        const float w = static_cast<float>(image.width) / pixelScale;
        const float h = static_cast<float>(image.height) / pixelScale;
        // Images stand on the bottom of the line, so a smaller one starts lower: 20 pixels high in
        // a line of 30, at scale 2, it starts 5 units down.
        const float top = y - static_cast<float>(line.height - image.height) / pixelScale;
        const Vec2 corners[4] = {view.ToRender(transform.TransformPoint({x, top - h, 0})),
                                 view.ToRender(transform.TransformPoint({x, top, 0})),
                                 view.ToRender(transform.TransformPoint({x + w, top, 0})),
                                 view.ToRender(transform.TransformPoint({x + w, top - h, 0}))};
        Color tint = piece.color;
        tint.a *= alpha;
        DrawQuad(context.renderer, image.texture, corners, {}, tint);
      }
      x += static_cast<float>(piece.width) / pixelScale;
    }
    y -= static_cast<float>(line.height) / pixelScale;
  }
}

}  // namespace engine::sdl
