#include "engine/backend/sdl/quad_drawing.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::sdl {

namespace {

SDL_Color ToSdl(Color color) {
  const auto channel = [](float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const Vec2 corners[4], const SDL_FPoint uv[4],
          const SDL_Color colors[4]) {
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, colors[i], uv[i]};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

}  // namespace

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vec2 corners[4], TextureArea area, Color tint) {
  if (tint.a <= 0) return;
  const SDL_FPoint uv[4] = {{area.u0, area.v1}, {area.u0, area.v0}, {area.u1, area.v0}, {area.u1, area.v1}};
  const SDL_Color color = ToSdl(tint);
  const SDL_Color colors[4] = {color, color, color, color};
  Draw(renderer, texture, corners, uv, colors);
}

void DrawColoredQuad(SDL_Renderer* renderer, const Vec2 corners[4], const Color colors[4]) {
  const SDL_FPoint uv[4] = {};
  const SDL_Color sdlColors[4] = {ToSdl(colors[0]), ToSdl(colors[1]), ToSdl(colors[2]), ToSdl(colors[3])};
  Draw(renderer, nullptr, corners, uv, sdlColors);
}

}  // namespace engine::sdl
