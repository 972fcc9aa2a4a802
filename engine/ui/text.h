#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/content/font.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A text label. `text` is kept exactly as written, rich-text tags included (`<color=green>`,
/// `</color>`, `<b>`, `<i>`, `<size=..>`); with `richText` they style the text when drawn.
class Text final : public Graphic {
 public:
  std::string text;
  std::shared_ptr<const Font> font;
  int fontSize = 14;
  bool richText = true;

  /// The text as it reads on screen: with `richText`, the tags taken out.
  std::string ShownText() const;

  static FieldList<Text> ContentFields();
  std::unique_ptr<Component> Clone() const override { return CopyOf(*this); }
};

}  // namespace engine
