#pragma once

#include <string_view>

#include "engine/render/font_face.h"

namespace engine {

/// Measures text as a drawing backend draws it, so that labels are laid out in the engine.
/// Measuring may be slow (it shapes the glyphs); layouts keep what they measured.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual FontMetrics Metrics(const FontFace& face) = 0;
  /// Width of `text` (UTF-8) in render pixels; 0 when it cannot be measured.
  virtual int Width(const FontFace& face, std::string_view text) = 0;
};

}  // namespace engine
