/*
 * Exposes a world text's fields, packs its sorting fields into one key and splits its text into
 * measured lines. The measurement is kept between calls along with the text, face and measurer it
 * was made from.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/text_measurer.h"

namespace engine {

FieldList<TextMesh> TextMesh::ContentFields() {
  return {{"text", &TextMesh::text},
          {"font", &TextMesh::font, "none: the player's own font"},
          {"characterSize", &TextMesh::characterSize, "world units of font size"},
          {"anchor", &TextMesh::anchor, "the point of the text at the object's origin"},
          {"bold", &TextMesh::bold},
          {"color", &TextMesh::color},
          {"sortingLayer", &TextMesh::sortingLayer, "drawn by layer first"},
          {"sortingOrder", &TextMesh::sortingOrder, "then by order; higher on top"}};
}

std::int64_t TextMesh::DrawOrder() const {
  return static_cast<std::int64_t>(sortingLayer) * (std::int64_t{1} << 32) + sortingOrder;
}

const TextMesh::Measured& TextMesh::Measure(const FontFace& face, TextMeasurer& measurer) const {
  // The measurer is compared by address, and the returned reference shows new contents after a
  // later call that measures again.
  if (m_measurer == &measurer && m_measuredFace == face && m_measuredText == text) return m_measured;
  m_measurer = &measurer;
  m_measuredFace = face;
  m_measuredText = text;
  m_measured.lines.clear();
  m_measured.metrics = measurer.Metrics(face);
  std::size_t at = 0;
  // `<=` keeps the last empty line: "a\n" gives "a" and "", and an empty text gives one empty
  // line.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    Line line{text.substr(at, end - at), 0};
    if (!line.text.empty()) line.width = measurer.Width(face, line.text);
    m_measured.lines.push_back(std::move(line));
    at = end + 1;
  }
  return m_measured;
}

}  // namespace engine
