#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/render/clip_source.h"

namespace engine {

/// A mask made from the graphic on its object (a scroll view's viewport image): the elements
/// below are clipped to the object's rectangle, as by a `RectMask2D`, and the graphic itself is
/// drawn only with `showMaskGraphic` (it still catches hits either way).
class Mask final : public Component, public ClipSource {
 public:
  bool showMaskGraphic = true;

  bool ShowsScreenPoint(Vec2 screen) const override;

  static FieldList<Mask> ContentFields();
};

}  // namespace engine
