#include "engine/backend/sdl/scene_painter.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/backend/sdl/quad_drawing.h"
#include "engine/core/world.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/keyboard_focus.h"

namespace engine::sdl {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect ToSdl(const RenderBox& box) { return {box.x, box.y, box.width, box.height}; }

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, LogStream& log)
    : m_renderer(renderer), m_textures(renderer, log), m_fonts(renderer, log) {}

void ScenePainter::Paint(World& world) {
  BuildDrawList(world, &m_measurer, m_list);
  AddFocusRing(world, m_list);
  Draw(m_list);
}

void ScenePainter::Draw(const DrawList& list) {
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  RenderBox clip{-1, -1, -1, -1};
  for (const DrawCommand& command : list.Commands()) {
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
          if (SDL_Texture* texture = m_textures.Get(command.texture)) {
            DrawQuad(m_renderer, texture, command.corners, command.area, command.colors[0]);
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
  m_textures.EndFrame();
  m_fonts.EndFrame();
}

}  // namespace engine::sdl
