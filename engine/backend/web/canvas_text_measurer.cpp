#include "engine/backend/web/canvas_text_measurer.h"

#include <emscripten.h>

#include <cmath>
#include <string>

// The canvas context of the page, shared with the painter: Module.playerCanvas is the element.
EM_JS(void, player_text_metrics, (int pixels, int style, int* out), {
  const ctx = Module.playerText || (Module.playerText = document.createElement("canvas").getContext("2d"));
  ctx.font = Module.playerFont(pixels, style);
  const m = ctx.measureText("Hg");
  const ascent = Math.ceil(m.fontBoundingBoxAscent);
  const descent = Math.ceil(m.fontBoundingBoxDescent);
  HEAP32[(out >> 2) + 0] = ascent;
  HEAP32[(out >> 2) + 1] = descent;
  HEAP32[(out >> 2) + 2] = ascent + descent;
  HEAP32[(out >> 2) + 3] = ascent + descent;
});

EM_JS(int, player_text_width, (int pixels, int style, const char* text, int length), {
  const ctx = Module.playerText || (Module.playerText = document.createElement("canvas").getContext("2d"));
  ctx.font = Module.playerFont(pixels, style);
  return Math.ceil(ctx.measureText(UTF8ToString(text, length)).width);
});

namespace engine::web {

FontMetrics CanvasTextMeasurer::Metrics(const FontFace& face) {
  if (face.pixels <= 0) return {};
  const auto key = std::make_pair(face.pixels, face.style);
  auto found = m_metrics.find(key);
  if (found == m_metrics.end()) {
    int values[4] = {};
    player_text_metrics(face.pixels, face.style, values);
    found = m_metrics.emplace(key, FontMetrics{values[0], values[1], values[2], values[3]}).first;
  }
  return found->second;
}

int CanvasTextMeasurer::Width(const FontFace& face, std::string_view text) {
  if (face.pixels <= 0 || text.empty()) return 0;
  const std::string copy(text);
  return player_text_width(face.pixels, face.style, copy.c_str(), static_cast<int>(copy.size()));
}

}  // namespace engine::web
