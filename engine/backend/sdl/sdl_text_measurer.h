#pragma once

#include "engine/render/text_measurer.h"

namespace engine::sdl {

class FontCache;

/// Measures text with SDL2_ttf through the window's fonts, as the window draws it.
class SdlTextMeasurer final : public TextMeasurer {
 public:
  explicit SdlTextMeasurer(FontCache& fonts) : m_fonts(fonts) {}

  FontMetrics Metrics(const FontFace& face) override;
  int Width(const FontFace& face, std::string_view text) override;

 private:
  FontCache& m_fonts;
};

}  // namespace engine::sdl
