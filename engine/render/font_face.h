#pragma once

#include <string>

namespace engine {

/// A font as drawn: its file (empty: the backend's shipped font), its size in render pixels and
/// its style bits.
struct FontFace {
  static constexpr int kBold = 1;
  static constexpr int kItalic = 2;

  std::string file;
  int pixels = 0;
  int style = 0;  // kBold | kItalic

  friend bool operator==(const FontFace&, const FontFace&) = default;
};

/// Sizes of a font face, in render pixels.
struct FontMetrics {
  int ascent = 0;    // above the baseline
  int descent = 0;   // below the baseline, positive
  int height = 0;    // of a picture of text in this face
  int lineSkip = 0;  // from one baseline to the next
};

}  // namespace engine
