#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/color.h"
#include "engine/render/font_face.h"

namespace engine {

class TextMeasurer;

/// A label's text broken into lines of styled pieces and measured, in render pixels. The lines
/// of a block run downwards from its top; the pieces of a line share one baseline whatever their
/// sizes.
class TextLayout {
 public:
  /// The most bytes of shown text a label lays out and draws; the rest is left out.
  static constexpr std::size_t kMostDrawnBytes = 16 * 1024;
  /// The most bytes one piece (a word, or part of a longer one) holds, so that no picture of
  /// text grows beyond what a backend can make.
  static constexpr std::size_t kMostPieceBytes = 256;
  /// The largest font size in pixels.
  static constexpr int kLargestPixels = 400;

  struct Piece {
    std::string text;            // empty for a blank stretch
    FontFace face;
    std::optional<Color> color;  // none: the label's colour
    int x = 0;                   // from the line's left end
    int top = 0;                 // of its picture, from the line's top
    int width = 0;
    int height = 0;  // of its picture
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
    int baseline = 0;  // from the line's top
  };
  /// What a layout is made from; a layout is made again only when one of these changes.
  struct Source {
    std::string text;
    bool richText = true;
    std::string fontFile;     // empty: the backend's shipped font
    int fontSize = 0;         // the label's, in canvas units
    float pixelScale = 0;     // render pixels per canvas unit
    float widthPixels = 0;    // where lines wrap
    friend bool operator==(const Source&, const Source&) = default;
  };

  TextLayout() = default;
  /// Lays out `source` with `measurer`.
  TextLayout(const Source& source, TextMeasurer& measurer);

  const std::vector<Line>& Lines() const { return m_lines; }
  int Height() const { return m_height; }

 private:
  std::vector<Line> m_lines;
  int m_height = 0;
};

}  // namespace engine
