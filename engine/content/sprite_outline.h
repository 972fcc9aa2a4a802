#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"

namespace engine {

struct SpriteRect;

/// The convex outline of the pixels of `rect` that are not fully transparent, in pixels from the
/// rectangle's bottom-left corner, counter-clockwise, with at most `maxPoints` corners (the
/// corners that shape it least are left out, so a round picture keeps its curve within about a
/// pixel). `rgba` holds `width` × `height` pixels, rows from the top. Empty when every pixel is
/// transparent or the rectangle lies outside the picture.
std::vector<Vec2> TraceConvexOutline(const std::vector<std::uint8_t>& rgba, int width, int height, const SpriteRect& rect,
                                     std::size_t maxPoints = 24);

}  // namespace engine
