/*
 * Measures text with a detached 2D canvas on the page, through small JavaScript helpers that hand
 * integers back to C++. Metrics and Width both ask Family for the name of the face's font file
 * first, so the font is registered on the page before the canvas font is set. Line metrics and
 * family names are cached for the life of the measurer, while widths are measured anew on each
 * call. A face with no positive pixel size measures as zero without reaching the page.
 */
#include "engine/backend/web/canvas_text_measurer.h"

#include <emscripten.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log_stream.h"

// Module.playerFont(pixels, style, family) gives the canvas font: `family` first when not empty,
// then the page's player font.
EM_JS(void, player_text_metrics, (int pixels, int style, const char* family, int* out), {
  const ctx = Module.playerText || (Module.playerText = document.createElement("canvas").getContext("2d"));
  ctx.font = Module.playerFont(pixels, style, UTF8ToString(family));
  const m = ctx.measureText("Hg");
  const ascent = Math.ceil(m.fontBoundingBoxAscent);
  const descent = Math.ceil(m.fontBoundingBoxDescent);
  HEAP32[(out >> 2) + 0] = ascent;
  HEAP32[(out >> 2) + 1] = descent;
  HEAP32[(out >> 2) + 2] = ascent + descent;
  HEAP32[(out >> 2) + 3] = ascent + descent;
});

// `length` counts UTF-8 bytes, not characters. The width is rounded up, so 41.2 pixels gives 42
// and a label sized from it does not come out short.
EM_JS(int, player_text_width, (int pixels, int style, const char* family, const char* text, int length), {
  const ctx = Module.playerText || (Module.playerText = document.createElement("canvas").getContext("2d"));
  ctx.font = Module.playerFont(pixels, style, UTF8ToString(family));
  return Math.ceil(ctx.measureText(UTF8ToString(text, length)).width);
});

// 1 when the page has the font (browsers parse a font given as bytes at once), else 0.
EM_JS(int, player_font_add, (const char* family, const unsigned char* bytes, int size), {
  try {
    // slice copies the bytes out of the WebAssembly heap, so the font does not depend on the
    // caller's vector, which is freed soon after.
    const face = new FontFace(UTF8ToString(family), HEAPU8.slice(bytes, bytes + size));
    if (face.status === "error") return 0;
    document.fonts.add(face);
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace engine::web {

FontMetrics CanvasTextMeasurer::Metrics(const FontFace& face) {
  if (face.pixels <= 0) return {};
  const auto key = std::make_tuple(face.file, face.pixels, face.style);
  auto found = m_metrics.find(key);
  // The helper runs once per file, size and style; its four values fill FontMetrics in order:
  // ascent, descent, then their sum twice.
  if (found == m_metrics.end()) {
    int values[4] = {};
    player_text_metrics(face.pixels, face.style, Family(face.file).c_str(), values);
    found = m_metrics.emplace(key, FontMetrics{values[0], values[1], values[2], values[3]}).first;
  }
  return found->second;
}

int CanvasTextMeasurer::Width(const FontFace& face, std::string_view text) {
  if (face.pixels <= 0 || text.empty()) return 0;
  const std::string copy(text);
  return player_text_width(face.pixels, face.style, Family(face.file).c_str(), copy.c_str(),
                           static_cast<int>(copy.size()));
}

const std::string& CanvasTextMeasurer::Family(const std::string& file) {
  static const std::string kPlayerFont;
  if (file.empty()) return kPlayerFont;
  auto found = m_families.find(file);
  if (found != m_families.end()) return found->second;
  // Failed files take an entry in the map too, so the number grows with each new file and no two
  // fonts share a name.
  std::string family = "PlayerBundleFont" + std::to_string(m_families.size() + 1);
  std::vector<unsigned char> bytes;
  if (std::ifstream in{file, std::ios::binary}) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes.empty() || !player_font_add(family.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
    m_log.Error("canvas: cannot open the font " + file + "; using the shipped font");
    // The empty name is stored like a good one, so a broken file is neither read nor logged again.
    family.clear();
  }
  // The returned reference stays valid as more fonts are added, because std::map does not move its
  // elements.
  return m_families.emplace(file, std::move(family)).first->second;
}

}  // namespace engine::web
