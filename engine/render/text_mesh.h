#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/content/font.h"
#include "engine/core/component.h"
#include "engine/render/draw_order_source.h"
#include "engine/render/font_face.h"
#include "engine/render/text_anchor.h"

namespace engine {

class TextMeasurer;

/// Text drawn in the world at its object, as a sprite is (a label an enemy holds up): lines
/// broken at '\n', `characterSize` world units of font size (before the object's scale), the
/// point `anchor` names at the object's origin, each line placed across as the anchor says,
/// tinted by `color`. It sorts among sprites and skeletons by `sortingLayer`, `sortingOrder`,
/// distance and hierarchy order. Text is measured only when it, its font or its size in pixels
/// changes; without a measurer (headless) nothing is drawn.
class TextMesh final : public Component, public DrawOrderSource {
 public:
  std::string text;
  std::shared_ptr<const Font> font;  // null: the backend's shipped font
  float characterSize = 0.5f;        // world units
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool bold = false;
  Color color;
  int sortingLayer = 0;
  int sortingOrder = 0;

  /// One line as measured in `face`, in the face's pixels.
  struct Line {
    std::string text;
    int width = 0;
  };
  struct Measured {
    std::vector<Line> lines;
    FontMetrics metrics;
  };
  /// The lines of `text` measured in `face`; measured again only when the text, the face or the
  /// measurer differs from the last call's.
  const Measured& Measure(const FontFace& face, TextMeasurer& measurer) const;

  std::int64_t DrawOrder() const override;
  static FieldList<TextMesh> ContentFields();

 private:
  mutable Measured m_measured;
  mutable std::string m_measuredText;
  mutable FontFace m_measuredFace;
  mutable const TextMeasurer* m_measurer = nullptr;
};

}  // namespace engine
