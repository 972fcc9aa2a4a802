#pragma once

namespace engine {
class Canvas;
}

namespace engine::sdl {

struct PaintContext;
struct View;

/// Draws a root canvas's elements in hierarchy order (later on top): images (their shown sprite
/// tinted, or a plain rectangle without one; `preserveAspect` fits the sprite inside) and text
/// labels, with the canvas groups' alpha. Inactive objects, disabled graphics and the subtrees of
/// disabled canvases below are left out.
void PaintCanvas(const Canvas& canvas, const View& view, PaintContext& context);

}  // namespace engine::sdl
