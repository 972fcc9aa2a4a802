#pragma once

#include "engine/backend/sdl/window_coordinates.h"
#include "engine/core/math_types.h"

struct SDL_Renderer;

namespace engine {
class Camera;
}

namespace engine::sdl {

class FontCache;
class TextureCache;

/// What the painters of one drawn frame share.
struct PaintContext {
  SDL_Renderer* renderer = nullptr;
  TextureCache& textures;
  FontCache& fonts;
  Extent screen;  // pixels, the world's screen and the renderer's output alike
};

/// Where world points land on the renderer: through a camera, or, without one, as screen pixels
/// (a screen-space overlay canvas, whose world units are pixels).
struct View {
  const Camera* camera = nullptr;
  Extent screen;

  Vec2 ToRender(Vec3 world) const;
};

}  // namespace engine::sdl
