#pragma once

namespace engine {

class DrawList;
class TextMeasurer;
class World;

/// Draws the words of the sound playing now (see `CaptionBoard`) over the frame's list when the
/// host asks for captions: white text on a dark box at the bottom of the main camera's viewport
/// (the screen without one), a sixteenth of its height per line, wrapped to nine tenths of its
/// width, four lines at most. Nothing when the mode is off, no sound with words plays, or there
/// is no measurer.
void AddCaption(World& world, TextMeasurer* measurer, DrawList& list);

}  // namespace engine
