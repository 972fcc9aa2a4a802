#pragma once

#include <memory>

#include "engine/backend/sdl/font_cache.h"
#include "engine/backend/sdl/texture_cache.h"

struct SDL_Renderer;

namespace engine {
class World;
}

namespace engine::sdl {

/// Draws a world's frame on a renderer whose output is the world's screen:
///   1. the whole screen black, so the parts no camera covers are bars;
///   2. every active camera by depth: its viewport cleared to its background colour (solid-colour
///      cameras), then, clipped to the viewport, what it sees by sorting layer, sorting order and
///      distance (farther first): sprites, lines, particles, world-space canvases on layers it sees
///      and the screen-space canvases placed through it;
///   3. screen-space overlay canvases by sorting order, over everything.
/// Objects closer than the near plane or beyond the far plane are not drawn.
class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, LogStream& log);

  void Paint(World& world);

 private:
  SDL_Renderer* m_renderer;
  TextureCache m_textures;
  FontCache m_fonts;
};

}  // namespace engine::sdl
