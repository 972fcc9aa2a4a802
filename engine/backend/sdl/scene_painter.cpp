/*
 * Builds a frame's draw commands and rasterises them with SDL. Paint collects the commands in
 * m_list and gives it to Draw, which goes over them three times: to look up textures, then from
 * last to first to find commands that are hidden or need no blending, then forwards to draw. The
 * first two passes fill m_commandTextures and m_ways, which share the commands' indices, and the
 * last pass reads them.
 */
#include "engine/backend/sdl/scene_painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/quad_drawing.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/caption_overlay.h"
#include "engine/ui/keyboard_focus.h"

namespace engine::sdl {

namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Alphas from about 0.998 up give 255,
// which Draw takes as opaque.
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect ToSdl(const RenderBox& box) { return {box.x, box.y, box.width, box.height}; }

// Shared edges count as inside: an outer box at 0 of width 100 holds an inner one at 20 of width
// 80 (20 + 80 = 100), but not one of width 81.
bool Contains(const RenderBox& outer, const RenderBox& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Later opaque commands kept to test the earlier ones against; the largest are the useful ones.
constexpr std::size_t kMaxCovers = 8;

}  // namespace

// m_measurer refers to m_fonts, so text is measured with the same fonts that Draw rasterises.
ScenePainter::ScenePainter(SDL_Renderer* renderer, LogStream& log)
    : m_renderer(renderer), m_textures(renderer, log), m_fonts(renderer, log) {}

// The order of the calls matters, since Draw paints later commands over earlier ones.
void ScenePainter::Paint(World& world) {
  BuildDrawList(world, &m_measurer, m_list);
  AddCaption(world, &m_measurer, m_list);
  AddFocusRing(world, m_list);
  Draw(m_list);
}

void ScenePainter::Draw(const DrawList& list) {
  const std::vector<DrawCommand>& commands = list.Commands();
  const std::size_t count = commands.size();
  m_commandTextures.assign(count, nullptr);
  m_ways.assign(count, Way::Blended);
  std::vector<bool> opaqueTexture(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    const DrawCommand& command = commands[i];
    if (command.kind != DrawKind::Quad || !command.texture) continue;
    bool opaque = false;
    m_commandTextures[i] = m_textures.Get(command.texture, &opaque);
    opaqueTexture[i] = opaque;
  }
  // From the last command back: a command whose pixels a later opaque one paints over is not
  // drawn, and an opaque textured copy is drawn without blending.
  m_covers.clear();
  for (std::size_t i = count; i-- > 0;) {
    const DrawCommand& command = commands[i];
    // A single cover must hold the whole command; two that hide it only together do not count. A
    // hidden command adds no cover of its own.
    if (std::any_of(m_covers.begin(), m_covers.end(), [&](const RenderBox& cover) { return Contains(cover, command.bounds); })) {
      m_ways[i] = Way::Hidden;
      continue;
    }
    RenderBox cover;
    // A fill replaces pixels whatever its alpha, as it is drawn with blending off, so its bounds
    // hide what came before.
    if (command.kind == DrawKind::Fill) {
      cover = command.bounds;
    } else if (command.kind == DrawKind::Quad && !command.texture && command.isOpaque) {
      cover = RenderBox::Inside(command.corners).Intersect(command.clip);
    } else if (command.kind == DrawKind::Quad && opaqueTexture[i] && Channel(command.colors[0].a) == 255 &&
               command.colors[0] == command.colors[1] && command.colors[0] == command.colors[2] &&
               command.colors[0] == command.colors[3]) {
      // The cover is cut to the clip because nothing outside the clip is painted.
      cover = CopiedPixels(m_commandTextures[i], command.corners, command.area).Intersect(command.clip);
      if (!cover.IsEmpty()) m_ways[i] = Way::Opaque;
    }
    if (cover.IsEmpty()) continue;
    if (m_covers.size() < kMaxCovers) {
      m_covers.push_back(cover);
    } else {
      const auto area = [](const RenderBox& box) { return static_cast<long long>(box.width) * box.height; };
      auto smallest = std::min_element(m_covers.begin(), m_covers.end(),
                                       [&](const RenderBox& a, const RenderBox& b) { return area(a) < area(b); });
      // A full list trades its smallest cover for a larger one. Losing a cover costs extra drawing
      // but does not change the picture.
      if (area(*smallest) < area(cover)) *smallest = cover;
    }
  }

  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  // A box unlike a real clip, so that the first command drawn sets the clip rectangle.
  RenderBox clip{-1, -1, -1, -1};
  for (std::size_t i = 0; i < count; ++i) {
    if (m_ways[i] == Way::Hidden) continue;
    const DrawCommand& command = commands[i];
    if (!(command.clip == clip)) {
      clip = command.clip;
      const SDL_Rect rect = ToSdl(clip);
      SDL_RenderSetClipRect(m_renderer, &rect);
    }
    switch (command.kind) {
      case DrawKind::Fill: {
        const Color c = command.colors[0];
        const SDL_Rect rect = ToSdl(command.bounds);
        SDL_SetRenderDrawColor(m_renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        // Blending goes back on after the fill, because SDL draws untextured geometry with the
        // renderer's blend mode.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(m_renderer, &rect);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        break;
      }
      case DrawKind::Quad: {
        const bool sameTint = command.colors[0] == command.colors[1] && command.colors[0] == command.colors[2] &&
                              command.colors[0] == command.colors[3];
        if (command.texture) {
          // A texture that does not decode draws nothing.
          if (SDL_Texture* texture = m_commandTextures[i]) {
            DrawQuad(m_renderer, texture, command.corners, command.area, command.colors[0], m_ways[i] == Way::Opaque);
          }
        } else if (sameTint) {
          DrawQuad(m_renderer, nullptr, command.corners, command.area, command.colors[0]);
        } else {
          DrawColoredQuad(m_renderer, command.corners, command.colors);
        }
        break;
      }
      case DrawKind::Text: {
        const TextImage image = m_fonts.Image(m_fonts.Font(command.face.file, command.face.pixels), command.face.style,
                                              command.text);
        if (image.texture) DrawQuad(m_renderer, image.texture, command.corners, {}, command.colors[0]);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
  // The caches hear of the frame's end only now, after the last use of the raw texture pointers
  // gathered above.
  m_textures.EndFrame();
  m_fonts.EndFrame();
}

}  // namespace engine::sdl
