#pragma once

#include "engine/content/field.h"
#include "engine/core/math_types.h"

namespace engine {

/// Where text sits: top, middle or bottom, and left, centre or right (of a label's rectangle, or
/// of the point a world text is placed at).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline EnumNames ContentEnumNames(TextAnchor) {
  return {{"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
          {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
          {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
          {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
          {"LowerRight", TextAnchor::LowerRight}};
}

/// Across (0 left, 0.5 centre, 1 right) and up (0 bottom, 0.5 middle, 1 top).
inline Vec2 AnchorFractions(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const float across[3] = {0, 0.5f, 1};
  const float up[3] = {1, 0.5f, 0};
  return {across[index % 3], up[index / 3]};
}

}  // namespace engine
