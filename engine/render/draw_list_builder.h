#pragma once

namespace engine {

class DrawList;
class TextMeasurer;
class World;

/// Turns the world into its frame's draw list, for a screen of the world's size:
///   1. the whole screen black, so the parts no camera covers are bars;
///   2. every active camera by depth (equal depths in the order they became active): its
///      viewport cleared to its background colour (solid-colour cameras), then, clipped to the
///      viewport, what it sees by sorting layer, sorting order and distance (farther first),
///      ties in hierarchy order: sprites, lines, particle systems, world-space trees (canvases)
///      on layers it sees and the trees placed through it. Objects closer than the near plane or
///      beyond the far plane, on layers it does not see, or not live are left out;
///   3. overlay trees by their sort key, over everything.
/// `measurer` lays out text; without one, text is left out.
void BuildDrawList(World& world, TextMeasurer* measurer, DrawList& list);

}  // namespace engine
