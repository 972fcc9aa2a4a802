/*
 * Records a frame's drawing commands, cutting the bounds of each to the clip in effect and
 * dropping what could not show. Quads and text go through one shared private step, which returns
 * the new command for its caller to complete, or null when nothing was added. Reset has to come
 * first, because it sets the screen box that later clips are cut to.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Compares the two ends of each side, so a mirrored upright quad passes too, while one turned by a
// quarter fails and is merely not counted as opaque.
bool IsUpright(const Vec2 c[4]) {
  const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  return near(c[0].x, c[1].x) && near(c[2].x, c[3].x) && near(c[1].y, c[2].y) && near(c[0].y, c[3].y);
}

}  // namespace

void DrawList::Reset(int screenWidth, int screenHeight) {
  m_commands.clear();
  m_screen = {0, 0, std::max(screenWidth, 0), std::max(screenHeight, 0)};
  m_clip = m_screen;
}

void DrawList::AddFill(const RenderBox& box, Color color, Ref<SceneObject> source) {
  const RenderBox bounds = box.Intersect(m_clip);
  if (bounds.IsEmpty()) return;
  DrawCommand& command = m_commands.emplace_back();
  command.kind = DrawKind::Fill;
  command.clip = m_clip;
  command.bounds = bounds;
  command.isOpaque = true;  // a fill replaces the pixels, whatever its alpha
  command.colors[0] = color;
  command.source = source;
}

// The returned pointer leads into the command vector, so it is good only until the next command is
// added.
DrawCommand* DrawList::Add(DrawKind kind, const Vec2 corners[4], const Color colors[4], Ref<SceneObject> source) {
  // One corner with some alpha keeps the command, since the tint is given per corner.
  if (colors[0].a <= 0 && colors[1].a <= 0 && colors[2].a <= 0 && colors[3].a <= 0) return nullptr;
  const RenderBox bounds = RenderBox::Around(corners).Intersect(m_clip);
  if (bounds.IsEmpty()) return nullptr;
  DrawCommand& command = m_commands.emplace_back();
  command.kind = kind;
  command.clip = m_clip;
  command.bounds = bounds;
  for (int i = 0; i < 4; ++i) {
    command.corners[i] = corners[i];
    command.colors[i] = colors[i];
  }
  command.source = source;
  return &command;
}

void DrawList::AddQuad(const Vec2 corners[4], std::shared_ptr<const Texture> texture, TextureArea area, Color tint,
                       Ref<SceneObject> source) {
  const Color colors[4] = {tint, tint, tint, tint};
  if (DrawCommand* command = Add(DrawKind::Quad, corners, colors, source)) {
    // A textured quad may have see-through texels; only a plain, upright, solid one is known to cover.
    command->isOpaque = !texture && tint.a >= 1 && IsUpright(corners);
    // Moved only after the opacity test above has read it; the other way round, a textured quad
    // would look plain and could be marked opaque.
    command->texture = std::move(texture);
    command->area = area;
  }
}

void DrawList::AddColoredQuad(const Vec2 corners[4], const Color colors[4], Ref<SceneObject> source) {
  if (DrawCommand* command = Add(DrawKind::Quad, corners, colors, source)) {
    command->isOpaque = IsUpright(corners) && std::all_of(colors, colors + 4, [](Color c) { return c.a >= 1; });
  }
}

void DrawList::AddText(const Vec2 corners[4], std::string text, const FontFace& face, Color tint,
                       Ref<SceneObject> source) {
  if (text.empty()) return;
  const Color colors[4] = {tint, tint, tint, tint};
  if (DrawCommand* command = Add(DrawKind::Text, corners, colors, source)) {
    command->text = std::move(text);
    command->face = face;
  }
}

}  // namespace engine
