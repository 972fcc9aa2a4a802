#pragma once

namespace engine {
class Text;
}

namespace engine::sdl {

struct PaintContext;
struct View;

/// Draws a label over its rectangle: the rich-text runs of its text in its font (the shipped
/// DejaVu Sans without one) at its font size in canvas units, wrapped at the rectangle's width,
/// every line centred and the block centred in the rectangle. `alpha` is the canvas groups'.
void PaintText(const Text& text, const View& view, PaintContext& context, float alpha);

}  // namespace engine::sdl
