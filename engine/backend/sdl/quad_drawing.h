#pragma once

#include "engine/content/color.h"
#include "engine/core/math_types.h"
#include "engine/render/draw_command.h"
#include "engine/render/render_box.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

/// Draws a four-cornered shape in render pixels (corners bottom-left, top-left, top-right,
/// bottom-right as the content sees them), textured (or plain with a null texture), tinted.
/// `opaque` says that the texture's texels and the tint are all opaque, so an upright copy need
/// not blend.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vec2 corners[4], TextureArea area, Color tint,
              bool opaque = false);
/// The pixels that `DrawQuad` paints wholly with texels of `texture`; empty unless the quad is
/// upright and shows some texel.
RenderBox CopiedPixels(SDL_Texture* texture, const Vec2 corners[4], TextureArea area);

/// Two triangles per quad, for lines whose corners carry their own colours.
void DrawColoredQuad(SDL_Renderer* renderer, const Vec2 corners[4], const Color colors[4]);

}  // namespace engine::sdl
