#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline EnumNames ContentEnumNames(CanvasScaleMode) {
  return {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
          {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
}

/// How "scale with screen size" fits the reference resolution to the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
inline EnumNames ContentEnumNames(ScreenMatchMode) {
  return {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
          {"Expand", ScreenMatchMode::Expand},
          {"Shrink", ScreenMatchMode::Shrink}};
}

/// Sets the scale factor of the screen-space canvas on its object.
///   - constant pixel size: `scaleFactor`;
///   - scale with screen size: the screen compared with `referenceResolution`; "expand" takes the
///     smaller of the width and height ratios (the whole reference area stays visible), "shrink"
///     the larger, "match" blends their logarithms by `matchWidthOrHeight` (0 width, 1 height).
class CanvasScaler final : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;

  /// The scale factor for a canvas covering `area` pixels; 1 for an empty area or reference.
  float ScaleFor(Vec2 area) const;

  static FieldList<CanvasScaler> ContentFields();
};

}  // namespace engine
