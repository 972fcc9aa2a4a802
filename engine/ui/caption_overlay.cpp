/*
 * Lays out the current caption and draws it as a centred block at the bottom of the game's area.
 * The text passes through a layout kept in the world's state, then the shown lines are measured
 * and the box is sized from them. The box goes into the list before the words, so that they lie
 * over it.
 */
#include "engine/ui/caption_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/access_modes.h"
#include "engine/core/caption_board.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text_layout.h"

namespace engine {

namespace {

constexpr std::size_t kMostLines = 4;
const Color kBox{0, 0, 0, 0.85f};
const Color kWords{1, 1, 1, 1};

// Measuring shapes the glyphs: the layout is made again only for another text or size.
struct CaptionLayout {
  TextLayout::Source source;
  TextLayout layout;
};

// The game's area in render pixels (origin top-left).
RenderBox GameArea(World& world) {
  const ScreenSize screen = world.Screen();
  RenderBox area{0, 0, screen.width, screen.height};
  if (const Ref<Camera> camera = Camera::Main(world)) {
    const PixelRect view = camera->PixelViewport();
    // The viewport's y counts from the bottom and the box's from the top: on a screen 600 high, a
    // view at y 100 with height 200 starts at 600 - 100 - 200 = 300.
    const RenderBox box{static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(screen.height - view.y - view.height)),
                        static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    // An empty viewport leaves the whole screen; one reaching past the edge is cut to it.
    if (!box.IsEmpty()) area = box.Intersect(area);
  }
  return area;
}

void AddBox(DrawList& list, float left, float top, float right, float bottom, Color color) {
  const Vec2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
  list.AddQuad(corners, nullptr, {}, color);
}

}  // namespace

void AddCaption(World& world, TextMeasurer* measurer, DrawList& list) {
  if (!measurer || !AccessModes::Of(world).captions) return;
  const std::string& text = CaptionBoard::Of(world).Current(world.GetTime().time);
  if (text.empty()) return;
  const RenderBox area = GameArea(world);
  if (area.IsEmpty()) return;

  // A height of 320 gives 20 pixels; 160 would give 10 and is raised to 12.
  const int pixels = std::clamp(area.height / 16, 12, TextLayout::kLargestPixels);
  const float padding = static_cast<float>(pixels) * 0.5f;
  const float widest = static_cast<float>(area.width) * 0.9f;
  CaptionLayout& cache = world.State<CaptionLayout>();
  // The wrap width leaves out the padding on both sides, so that the box keeps to nine tenths of
  // the area: 1000 wide with 20-pixel text wraps at 900 - 20 = 880. The floor of 1 keeps a tiny
  // area from giving a negative width.
  const TextLayout::Source source{text, false, "", pixels, 1.0f, std::max(1.0f, widest - 2 * padding)};
  if (!(cache.source == source)) cache = {source, TextLayout(source, *measurer)};

  const std::vector<TextLayout::Line>& lines = cache.layout.Lines();
  const std::size_t shown = std::min(lines.size(), kMostLines);
  int width = 0;
  int height = 0;
  for (std::size_t i = 0; i < shown; ++i) {
    width = std::max(width, lines[i].width);
    height += lines[i].height;
  }
  if (width == 0 || height == 0) return;

  const float centre = static_cast<float>(area.x) + static_cast<float>(area.width) * 0.5f;
  const float bottom = static_cast<float>(area.y + area.height) - padding;
  const float top = bottom - static_cast<float>(height) - 2 * padding;
  list.SetClip(area);
  AddBox(list, centre - static_cast<float>(width) * 0.5f - padding, top, centre + static_cast<float>(width) * 0.5f + padding,
         bottom, kBox);
  float lineTop = top + padding;
  for (std::size_t i = 0; i < shown; ++i) {
    const TextLayout::Line& line = lines[i];
    // Each line is centred by its own width, in a box sized for the widest.
    const float left = centre - static_cast<float>(line.width) * 0.5f;
    for (const TextLayout::Piece& piece : line.pieces) {
      if (piece.text.empty()) continue;
      const float x0 = left + static_cast<float>(piece.x);
      const float y0 = lineTop + static_cast<float>(piece.top);
      const float x1 = x0 + static_cast<float>(piece.width);
      const float y1 = y0 + static_cast<float>(piece.height);
      const Vec2 corners[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
      list.AddText(corners, piece.text, piece.face, kWords);
    }
    lineTop += static_cast<float>(line.height);
  }
}

}  // namespace engine
