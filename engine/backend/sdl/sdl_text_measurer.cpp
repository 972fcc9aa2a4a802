/*
 * Measures text with the same font cache that the painter draws from.
 */
#include "engine/backend/sdl/sdl_text_measurer.h"

#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/backend/sdl/font_cache.h"

namespace engine::sdl {

FontMetrics SdlTextMeasurer::Metrics(const FontFace& face) {
  TTF_Font* font = m_fonts.Font(face.file, face.pixels);
  if (!font) return {};
  // SDL_ttf gives the descent as a negative offset from the baseline; -4 becomes 4 here.
  return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
}

int SdlTextMeasurer::Width(const FontFace& face, std::string_view text) {
  return m_fonts.Width(m_fonts.Font(face.file, face.pixels), face.style, std::string(text));
}

}  // namespace engine::sdl
