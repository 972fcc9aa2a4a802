#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/render/text_measurer.h"

namespace engine {
class LogStream;
}

namespace engine::web {

/// Text measured by the page's canvas in the font it is drawn in, so that labels lay out as the
/// canvas then draws them: a bundle's font file, or the page's player font.
class CanvasTextMeasurer final : public TextMeasurer {
 public:
  explicit CanvasTextMeasurer(LogStream& log) : m_log(log) {}

  FontMetrics Metrics(const FontFace& face) override;
  int Width(const FontFace& face, std::string_view text) override;
  /// The page's font family for a bundle's font file, added to the page (FontFace) from the
  /// file's bytes when first asked for. "" for the player font: no file, or a file that does not
  /// load (logged once).
  const std::string& Family(const std::string& file);

 private:
  LogStream& m_log;
  std::map<std::tuple<std::string, int, int>, FontMetrics> m_metrics;  // by file, pixels and style
  std::map<std::string, std::string> m_families;                      // by file
};

}  // namespace engine::web
