#pragma once

#include <map>
#include <string>

#include "engine/render/text_measurer.h"

namespace engine::web {

/// Text measured by the page's canvas in the page's player font, so that labels lay out as the
/// canvas then draws them.
class CanvasTextMeasurer final : public TextMeasurer {
 public:
  FontMetrics Metrics(const FontFace& face) override;
  int Width(const FontFace& face, std::string_view text) override;

 private:
  std::map<std::pair<int, int>, FontMetrics> m_metrics;  // by pixels and style
};

}  // namespace engine::web
