#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/content/font.h"
#include "engine/render/text_anchor.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

/// A text label. `text` is kept exactly as written, rich-text tags included (`<color=green>`,
/// `</color>`, `<b>`, `<i>`, `<size=..>`); with `richText` they style the text when drawn.
class Text final : public Graphic {
 public:
  std::string text;
  std::shared_ptr<const Font> font;
  int fontSize = 14;
  bool richText = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;

  /// Where the lines go across (0 left, 0.5 centre, 1 right) and the block up and down (0 bottom,
  /// 0.5 middle, 1 top), as fractions of the rectangle.
  Vec2 AlignmentFractions() const;

  /// The text as it reads on screen: with `richText`, the tags taken out.
  std::string ShownText() const;
  /// The text laid out for drawing from `source`; measured with `measurer` only when the source
  /// (or the measurer) differs from the last call's, so an unchanged label is measured once.
  const TextLayout& Layout(const TextLayout::Source& source, TextMeasurer& measurer) const;

  static FieldList<Text> ContentFields();
 private:
  mutable TextLayout::Source m_layoutSource;
  mutable const TextMeasurer* m_layoutMeasurer = nullptr;
  mutable TextLayout m_layout;
};

}  // namespace engine
