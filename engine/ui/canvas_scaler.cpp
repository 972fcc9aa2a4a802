/*
 * Turns the size of a canvas area into a scale factor, by a fixed number or by comparing the area
 * with a reference resolution.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

FieldList<CanvasScaler> CanvasScaler::ContentFields() {
  return {{"uiScaleMode", &CanvasScaler::uiScaleMode},
          {"scaleFactor", &CanvasScaler::scaleFactor, "for constant pixel size"},
          {"referenceResolution", &CanvasScaler::referenceResolution, "pixels, for scale with screen size"},
          {"screenMatchMode", &CanvasScaler::screenMatchMode},
          {"matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, "0 matches the width, 1 the height"},
          {"referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit}};
}

float CanvasScaler::ScaleFor(Vec2 area) const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
    // Zero, negative, infinite and NaN factors fall back to 1.
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1;
  }
  if (area.x <= 0 || area.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float wide = area.x / referenceResolution.x;
  const float high = area.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wide, high);
    case ScreenMatchMode::Shrink:
      return std::max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // Blending logarithms makes opposite ratios cancel: ratios 2 and 0.5 at match 0.5 give 2^0 =
      // 1, where a plain average would give 1.25. Both ratios are above zero here, as the
      // logarithm needs.
      return std::exp2(std::log2(wide) * (1 - match) + std::log2(high) * match);
    }
  }
  return 1;
}

}  // namespace engine
