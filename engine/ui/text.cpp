/*
 * Gives a label's visible text by cutting out known rich-text tags, and keeps its last layout for
 * reuse.
 */
#include "engine/ui/text.h"

#include <string_view>

namespace engine {

namespace {

// The name must be the whole tag or be followed by `=`: `b`, `/b` and `color=red` match, `bold`
// does not.
bool IsRichTextTag(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  for (std::string_view name : {"color", "b", "i", "size", "material", "quad"}) {
    if (tag.substr(0, name.size()) == name && (tag.size() == name.size() || tag[name.size()] == '=')) return true;
  }
  return false;
}

}  // namespace

FieldList<Text> Text::ContentFields() {
  return {{"text", &Text::text, "as written, rich-text tags included"},
          {"font", &Text::font},
          {"fontSize", &Text::fontSize},
          {"richText", &Text::richText},
          {"alignment", &Text::alignment, "where the lines sit in the rectangle"}};
}

Vec2 Text::AlignmentFractions() const { return AnchorFractions(alignment); }

std::string Text::ShownText() const {
  if (!richText) return text;
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    shown.append(text, at, open - at);
    const std::string_view tag(text.data() + open + 1, close - open - 1);
    if (!IsRichTextTag(tag)) shown.append(text, open, close - open + 1);
    at = close + 1;
  }
  // Copies what follows the last tag, including a `<` that is never closed.
  shown.append(text, at, std::string::npos);
  return shown;
}

// The returned reference is to the cached member, so a later call with another source or measurer
// replaces its contents. Measurers are compared by address.
const TextLayout& Text::Layout(const TextLayout::Source& source, TextMeasurer& measurer) const {
  if (m_layoutMeasurer != &measurer || !(m_layoutSource == source)) {
    m_layout = TextLayout(source, measurer);
    m_layoutSource = source;
    m_layoutMeasurer = &measurer;
  }
  return m_layout;
}

}  // namespace engine
