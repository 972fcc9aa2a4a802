#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class LogStream;
}

namespace engine::sdl {

/// A piece of text drawn in white, to be tinted when drawn.
struct TextImage {
  SDL_Texture* texture = nullptr;  // null for text that draws nothing (blanks)
  int width = 0;                   // pixels
  int height = 0;
};

/// Open fonts by file and pixel size, and the pictures of text drawn with them; pictures that
/// were not used for a while are let go. A font file that does not open is logged once and the
/// shipped font (DejaVu Sans) is used instead.
class FontCache {
 public:
  FontCache(SDL_Renderer* renderer, LogStream& log);
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  /// The font for `file` (empty: the shipped one) at `pixels`; null when no font opens.
  TTF_Font* Font(const std::string& file, int pixels);
  /// Width in pixels of `text` in `font` with the style; 0 on failure.
  int Width(TTF_Font* font, int style, const std::string& text);
  /// `text` drawn with the font and style (TTF_STYLE_* bits).
  TextImage Image(TTF_Font* font, int style, const std::string& text);
  void EndFrame();

 private:
  struct Picture {
    TextImage image;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* m_renderer;
  LogStream& m_log;
  std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
  std::map<std::string, bool> m_failedFiles;
  std::map<std::tuple<TTF_Font*, int, std::string>, Picture> m_pictures;
  std::uint64_t m_frame = 0;
};

}  // namespace engine::sdl
