#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/text_measurer.h"
#include "engine/ui/rich_text.h"

namespace engine {

namespace {

struct Measured {
  TextLayout::Piece piece;
  FontMetrics metrics;
  bool isBlank = false;
  bool isBreak = false;
};

/// Where a piece of at most `most` bytes starting at `at` ends, on a UTF-8 letter boundary.
std::size_t PieceEnd(std::string_view text, std::size_t at, std::size_t end, std::size_t most) {
  if (end - at <= most) return end;
  std::size_t cut = at + most;
  while (cut > at + 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

/// Drops the text after `limit` bytes of runs, on a letter boundary.
void Bound(std::vector<TextRun>& runs, std::size_t limit) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::string& text = runs[i].text;
    if (total + text.size() > limit) {
      std::size_t keep = limit - total;
      while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
      text.resize(keep);
      runs.resize(i + 1);
      return;
    }
    total += text.size();
  }
}

std::vector<Measured> Pieces(const TextLayout::Source& source, TextMeasurer& measurer) {
  // Without rich text the tags are letters like any other.
  std::vector<TextRun> runs = source.richText ? ParseRichText(source.text, source.fontSize) : std::vector<TextRun>(1);
  if (!source.richText) runs.front().text = source.text.substr(0, TextLayout::kMostDrawnBytes + 4);
  Bound(runs, TextLayout::kMostDrawnBytes);
  std::map<std::pair<int, int>, FontMetrics> metrics;
  std::vector<Measured> pieces;
  for (const TextRun& run : runs) {
    const float pixels = static_cast<float>(source.fontSize) * run.sizeScale * source.pixelScale;
    const float bounded = std::clamp(pixels, 1.0f, static_cast<float>(TextLayout::kLargestPixels));
    FontFace face{source.fontFile, static_cast<int>(std::lround(bounded)),
                  (run.bold ? FontFace::kBold : 0) | (run.italic ? FontFace::kItalic : 0)};
    auto found = metrics.find({face.pixels, face.style});
    if (found == metrics.end()) found = metrics.emplace(std::make_pair(face.pixels, face.style), measurer.Metrics(face)).first;
    const std::string_view text = run.text;
    std::size_t at = 0;
    while (at < text.size()) {
      Measured measured;
      measured.metrics = found->second;
      measured.piece.face = face;
      measured.piece.color = run.color;
      if (text[at] == '\n') {
        measured.isBreak = true;
        ++at;
      } else {
        measured.isBlank = text[at] == ' ';
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == measured.isBlank) ++end;
        end = PieceEnd(text, at, end, TextLayout::kMostPieceBytes);
        const std::string_view part = text.substr(at, end - at);
        measured.piece.width = measurer.Width(face, part);
        if (!measured.isBlank) measured.piece.text = std::string(part);
        measured.piece.height = measured.metrics.height;
        at = end;
      }
      pieces.push_back(std::move(measured));
    }
  }
  return pieces;
}

struct WrappedLine {
  TextLayout::Line line;
  int ascent = 0;
  int descent = 0;
  std::vector<FontMetrics> faces;  // of every piece and break on the line
  std::vector<int> descents;        // per piece
};

void Take(WrappedLine& line, const Measured& measured) {
  line.ascent = std::max(line.ascent, measured.metrics.ascent);
  line.descent = std::max(line.descent, measured.metrics.descent);
  line.faces.push_back(measured.metrics);
}

// A line is as high as its tallest face's line skip, counted from the highest ascent, so a line of
// one face keeps that face's spacing and smaller faces on it sit on the same baseline.
int LineHeight(const WrappedLine& line) {
  int height = 0;
  for (const FontMetrics& face : line.faces) height = std::max(height, line.ascent - face.ascent + face.lineSkip);
  return height;
}

}  // namespace

TextLayout::TextLayout(const Source& source, TextMeasurer& measurer) {
  std::vector<WrappedLine> lines(1);
  for (Measured& measured : Pieces(source, measurer)) {
    WrappedLine* line = &lines.back();
    if (measured.isBreak) {
      Take(*line, measured);
      lines.emplace_back();
      continue;
    }
    if (!measured.isBlank && line->line.width > 0 &&
        static_cast<float>(line->line.width + measured.piece.width) > source.widthPixels) {
      // Blanks at the end of a wrapped line take no room.
      while (!line->line.pieces.empty() && line->line.pieces.back().text.empty()) {
        line->line.width -= line->line.pieces.back().width;
        line->line.pieces.pop_back();
        line->descents.pop_back();
      }
      lines.emplace_back();
      line = &lines.back();
    }
    if (measured.isBlank && line->line.pieces.empty() && lines.size() > 1) continue;
    Take(*line, measured);
    measured.piece.x = line->line.width;
    line->line.width += measured.piece.width;
    line->descents.push_back(measured.metrics.descent);
    line->line.pieces.push_back(std::move(measured.piece));
  }
  for (WrappedLine& wrapped : lines) {
    Line& line = wrapped.line;
    line.height = LineHeight(wrapped);
    line.baseline = line.height - wrapped.descent;
    // Every picture's bottom sits its own descent below the shared baseline.
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
      line.pieces[i].top = line.baseline + wrapped.descents[i] - line.pieces[i].height;
    }
    m_height += line.height;
    m_lines.push_back(std::move(line));
  }
}

}  // namespace engine
