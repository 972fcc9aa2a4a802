#pragma once

namespace engine {

class Canvas;
class DrawList;
class TextMeasurer;
struct DrawView;

/// Adds a root canvas's elements to the draw list in hierarchy order (later on top): images
/// (their shown sprite tinted, sliced, or a plain rectangle without one; `preserveAspect` fits
/// the sprite inside), text labels (laid out by `measurer`, left out without one) and particle
/// systems, with the canvas groups' alpha. Inactive objects, disabled graphics and the subtrees
/// of disabled canvases below are left out; the subtree of a live mask is clipped to the mask's
/// rectangle.
void AddCanvasDraws(const Canvas& canvas, const DrawView& view, DrawList& list, TextMeasurer* measurer);

}  // namespace engine
