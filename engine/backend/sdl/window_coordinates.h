#pragma once

#include "engine/core/math_types.h"

namespace engine::sdl {

/// A size in pixels or window points.
struct Extent {
  int width = 0;
  int height = 0;
};

/// A window point (SDL's coordinates: origin top-left, in points, which are fewer than pixels on
/// a high-density display) to the engine's screen pixels (origin bottom-left, `screen` pixels
/// across the drawable). An empty window maps everything to the origin.
Vec2 WindowToScreen(Vec2 window, Extent windowSize, Extent screen);

/// A touch position (SDL's fractions of the window, 0..1 from the top-left) to screen pixels.
Vec2 TouchToScreen(Vec2 fraction, Extent screen);

/// Screen pixels to the renderer's pixels (origin top-left, same scale).
Vec2 ScreenToRender(Vec2 screenPoint, Extent screen);

}  // namespace engine::sdl
