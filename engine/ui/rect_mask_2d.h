#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/render/clip_source.h"

namespace engine {

/// Clips the UI elements below its object to its object's rectangle (the viewport of a scroll
/// view): what lies outside is not drawn, and a pointer there hits nothing below it, neither
/// graphics nor colliders. The clip is the rectangle's bounding box on the screen; masks inside
/// masks clip to what both show.
class RectMask2D final : public Component, public ClipSource {
 public:
  bool ShowsScreenPoint(Vec2 screen) const override;

  static FieldList<RectMask2D> ContentFields() { return {}; }
};

}  // namespace engine
