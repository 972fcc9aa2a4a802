#include "engine/backend/sdl/quad_drawing.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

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

bool Near(float a, float b) { return std::abs(a - b) < 1e-3f; }

bool IsUpright(const Vec2 c[4]) {
  return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[1].y, c[2].y) && Near(c[0].y, c[3].y);
}

/// The texels an upright copy shows; false when the texture cannot be asked.
bool SourceOf(SDL_Texture* texture, TextureArea area, SDL_Rect& source) {
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  source = {static_cast<int>(std::lround(std::min(area.u0, area.u1) * static_cast<float>(width))),
            static_cast<int>(std::lround(std::min(area.v0, area.v1) * static_cast<float>(height))),
            static_cast<int>(std::lround(std::abs(area.u1 - area.u0) * static_cast<float>(width))),
            static_cast<int>(std::lround(std::abs(area.v1 - area.v0) * static_cast<float>(height)))};
  return true;
}

SDL_FRect TargetOf(const Vec2 c[4]) {
  return {std::min(c[0].x, c[3].x), std::min(c[0].y, c[1].y), std::abs(c[3].x - c[0].x), std::abs(c[0].y - c[1].y)};
}

// An upright textured quad is copied with a source rectangle of whole texels. SDL's software
// renderer draws such a quad given as geometry by reading its texture coordinates as texel
// centres, which loses a texel of every stretched picture (a 6-texel strip shows 5).
bool CopyUpright(SDL_Renderer* renderer, SDL_Texture* texture, const Vec2 c[4], TextureArea area, SDL_Color color,
                 bool opaque) {
  SDL_Rect source;
  if (!IsUpright(c) || !SourceOf(texture, area, source)) return false;
  if (source.w <= 0 || source.h <= 0) return true;
  // Corners run bottom-left, top-left, top-right, bottom-right as content sees them; a mirrored
  // order or area is a flip.
  const bool flipX = (c[3].x < c[0].x) != (area.u1 < area.u0);
  const bool flipY = (c[0].y < c[1].y) != (area.v1 < area.v0);
  const SDL_FRect target = TargetOf(c);
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  // Blending opaque texels gives what a plain copy gives, at a fraction of the work.
  if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // The software renderer turns and flips through a scratch copy of the picture; an unflipped
  // copy goes straight to the target.
  if (flip == 0) {
    SDL_RenderCopyF(renderer, texture, &source, &target);
  } else {
    SDL_RenderCopyExF(renderer, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return true;
}

}  // namespace

void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Vec2 corners[4], TextureArea area, Color tint,
              bool opaque) {
  if (tint.a <= 0) return;
  if (texture && CopyUpright(renderer, texture, corners, area, ToSdl(tint), opaque && ToSdl(tint).a == 255)) return;
  const SDL_FPoint uv[4] = {{area.u0, area.v1}, {area.u0, area.v0}, {area.u1, area.v0}, {area.u1, area.v1}};
  const SDL_Color color = ToSdl(tint);
  const SDL_Color colors[4] = {color, color, color, color};
  Draw(renderer, texture, corners, uv, colors);
}

RenderBox CopiedPixels(SDL_Texture* texture, const Vec2 corners[4], TextureArea area) {
  SDL_Rect source;
  if (!texture || !IsUpright(corners) || !SourceOf(texture, area, source) || source.w <= 0 || source.h <= 0) return {};
  // The software renderer places a copy at the whole pixels it truncates its target to.
  const SDL_FRect target = TargetOf(corners);
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.w) || !std::isfinite(target.h) ||
      std::abs(target.x) > 1e8f || std::abs(target.y) > 1e8f || target.w > 1e8f || target.h > 1e8f) {
    return {};
  }
  const int left = static_cast<int>(std::ceil(target.x)), top = static_cast<int>(std::ceil(target.y));
  const int right = static_cast<int>(target.x) + static_cast<int>(target.w);
  const int bottom = static_cast<int>(target.y) + static_cast<int>(target.h);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

void DrawColoredQuad(SDL_Renderer* renderer, const Vec2 corners[4], const Color colors[4]) {
  const SDL_FPoint uv[4] = {};
  const SDL_Color sdlColors[4] = {ToSdl(colors[0]), ToSdl(colors[1]), ToSdl(colors[2]), ToSdl(colors[3])};
  Draw(renderer, nullptr, corners, uv, sdlColors);
}

}  // namespace engine::sdl
