/*
 * Caches opened fonts by file and pixel size, and rendered texts as textures by font, style and
 * words. Font() supplies the pointer that Width() and Image() take; Image() marks a picture as
 * used in the current frame, and EndFrame() advances the frame count and drops pictures left idle.
 * The cache owns the fonts and textures it hands out.
 */
#include "engine/backend/sdl/font_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/log_stream.h"

namespace engine::sdl {

namespace {
constexpr std::uint64_t kIdleFrames = 120;
constexpr std::size_t kMostFonts = 64;
}  // namespace

FontCache::FontCache(SDL_Renderer* renderer, LogStream& log) : m_renderer(renderer), m_log(log) {}

// Must run while the renderer and SDL_ttf are still up, as the textures and fonts depend on them.
FontCache::~FontCache() {
  for (auto& [key, picture] : m_pictures) {
    if (picture.image.texture) SDL_DestroyTexture(picture.image.texture);
  }
  for (auto& [key, font] : m_fonts) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontCache::Font(const std::string& file, int pixels) {
  const std::string path = file.empty() || m_failedFiles.count(file) ? std::string(PLAYER_DEFAULT_FONT) : file;
  const auto key = std::make_pair(path, pixels);
  if (const auto found = m_fonts.find(key); found != m_fonts.end()) return found->second;
  // A full cache is emptied, so a font pointer from an earlier call must not be kept across a call
  // to Font().
  if (m_fonts.size() >= kMostFonts) {
    // Pictures point at their fonts: both go together.
    for (auto& [k, picture] : m_pictures) {
      if (picture.image.texture) SDL_DestroyTexture(picture.image.texture);
    }
    m_pictures.clear();
    for (auto& [k, font] : m_fonts) {
      if (font) TTF_CloseFont(font);
    }
    m_fonts.clear();
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (!font && path != PLAYER_DEFAULT_FONT) {
    m_log.Error("window: cannot open the font " + path + " (" + TTF_GetError() + "); using the shipped font");
    // Remembered so that later calls go straight to the shipped font and the error is logged once
    // per file.
    m_failedFiles[file] = true;
    return Font(PLAYER_DEFAULT_FONT, pixels);
  }
  if (!font && m_failedFiles.emplace(PLAYER_DEFAULT_FONT, true).second) {
    m_log.Error(std::string("window: cannot open the shipped font " PLAYER_DEFAULT_FONT ": ") + TTF_GetError());
  }
  // A null font is stored too, so the open isn't tried again at this size while the entry lasts;
  // Width() and Image() accept null.
  m_fonts[key] = font;
  return font;
}

int FontCache::Width(TTF_Font* font, int style, const std::string& text) {
  if (!font || text.empty()) return 0;
  // The style is state of the shared font, so it is set before each use.
  TTF_SetFontStyle(font, style);
  int width = 0;
  int height = 0;
  return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 ? width : 0;
}

TextImage FontCache::Image(TTF_Font* font, int style, const std::string& text) {
  if (!font || text.empty()) return {};
  const auto key = std::make_tuple(font, style, text);
  auto found = m_pictures.find(key);
  if (found == m_pictures.end()) {
    Picture picture;
    TTF_SetFontStyle(font, style);
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      picture.image = {SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
      SDL_FreeSurface(surface);
      if (picture.image.texture) SDL_SetTextureBlendMode(picture.image.texture, SDL_BLENDMODE_BLEND);
    }
    found = m_pictures.emplace(key, picture).first;
  }
  found->second.lastUsed = m_frame;
  return found->second.image;
}

void FontCache::EndFrame() {
  ++m_frame;
  for (auto it = m_pictures.begin(); it != m_pictures.end();) {
    // With the limit of 120, a picture last used in frame 10 goes when the count reaches 131.
    if (m_frame - it->second.lastUsed > kIdleFrames) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = m_pictures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
