#pragma once

#include <vector>

#include "engine/backend/sdl/font_cache.h"
#include "engine/backend/sdl/sdl_text_measurer.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/render/draw_list.h"

struct SDL_Renderer;

namespace engine {
class World;
}

namespace engine::sdl {

/// Draws a world's frame on a renderer whose output is the world's screen: the engine builds the
/// frame's draw list (`BuildDrawList`, which decides what is drawn, in what order, where and
/// clipped to what) and the painter rasterises it command by command, blending each over what is
/// there.
class ScenePainter {
 public:
  ScenePainter(SDL_Renderer* renderer, LogStream& log);

  void Paint(World& world);
  /// Rasterises a draw list built for the renderer's output size.
  void Draw(const DrawList& list);

 private:
  SDL_Renderer* m_renderer;
  TextureCache m_textures;
  FontCache m_fonts;
  SdlTextMeasurer m_measurer{m_fonts};
  DrawList m_list;
  // Per command of the list being drawn: its texture, and how it is drawn.
  enum class Way : unsigned char { Blended, Opaque, Hidden };
  std::vector<SDL_Texture*> m_commandTextures;
  std::vector<Way> m_ways;
  std::vector<RenderBox> m_covers;
};

}  // namespace engine::sdl
