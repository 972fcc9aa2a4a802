#pragma once

#include "engine/content/color.h"
#include "engine/core/math_types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

/// The part of a texture a quad shows, in 0..1 texture units from the top-left corner; u1 < u0 or
/// v1 < v0 mirrors it.
struct TextureArea {
  float u0 = 0;
  float v0 = 0;
  float u1 = 1;
  float v1 = 1;
};

/// Draws a four-cornered shape in render pixels (corners bottom-left, top-left, top-right,
/// bottom-right as the content sees them), textured (or plain with a null texture), tinted.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vec2 corners[4], TextureArea area, Color tint);

/// Two triangles per quad, for lines whose corners carry their own colours.
void DrawColoredQuad(SDL_Renderer* renderer, const Vec2 corners[4], const Color colors[4]);

}  // namespace engine::sdl
