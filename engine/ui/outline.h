#pragma once

#include <memory>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

/// Draws the graphic on its object again behind it, shifted by `effectDistance` (canvas units) in
/// the four diagonal directions, in `effectColor`: an outline around a label or image.
class Outline final : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

  static FieldList<Outline> ContentFields();
};

}  // namespace engine
