/*
 * Splits marked-up text into runs of uniform style in one pass from left to right. `current`
 * gathers text together with the style in force; a tag that changes the style first flushes it as
 * a finished run. Opening tags push the previous style on a stack and the matching closing tag
 * restores it, so "a<b>c</b>d" gives three runs, the middle one bold. Unknown tags stay in the
 * text as written.
 */
#include "engine/ui/rich_text.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

namespace {

enum class Tag { Color, Bold, Italic, Size };

struct Open {
  Tag tag;
  TextRun style;  // the style before the tag opened
};

std::optional<Color> ColorValue(std::string_view value) {
  // The length check keeps a lone quote from serving as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') return ParseHexColor(value);
  return NamedColor(value);
}

std::optional<float> SizeValue(std::string_view value) {
  const std::string text(value);
  char* end = nullptr;
  const float size = std::strtof(text.c_str(), &end);
  // The whole value must be a number, so "20px" is refused; the negated comparison also refuses
  // NaN.
  if (text.empty() || end != text.c_str() + text.size() || !(size > 0) || size > 1000) return std::nullopt;
  return size;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, int fontSize) {
  std::vector<TextRun> runs;
  std::vector<Open> open;
  TextRun current;
  const auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current.text.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lt = text.find('<', at);
    const std::size_t gt = lt == std::string_view::npos ? lt : text.find('>', lt);
    // A '<' that is never closed is ordinary text: the rest of the input is appended after the
    // loop.
    if (gt == std::string_view::npos) break;
    current.text.append(text.substr(at, lt - at));
    const std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    at = gt + 1;
    const bool closing = !tag.empty() && tag.front() == '/';
    const std::string_view body = closing ? tag.substr(1) : tag;
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    std::optional<Tag> kind;
    if (name == "color") kind = Tag::Color;
    if (name == "b") kind = Tag::Bold;
    if (name == "i") kind = Tag::Italic;
    if (name == "size") kind = Tag::Size;
    // A known tag never shows in the text, even when it has no effect: in "<b>x</i>y" the "</i>"
    // vanishes and y stays bold.
    const bool known = kind || name == "material" || name == "quad";
    if (!known) {
      current.text.append(text.substr(lt, gt - lt + 1));
      continue;
    }
    if (closing && kind && !open.empty() && open.back().tag == *kind && equals == std::string_view::npos) {
      flush();
      current = open.back().style;
      current.text.clear();
      open.pop_back();
      continue;
    }
    if (!closing && kind) {
      // Changes are made on a copy, so a value that is not understood leaves the current style
      // alone.
      TextRun styled = current;
      bool understood = true;
      switch (*kind) {
        case Tag::Color:
          styled.color = ColorValue(value);
          understood = styled.color.has_value();
          break;
        case Tag::Bold: styled.bold = true; understood = value.empty(); break;
        case Tag::Italic: styled.italic = true; understood = value.empty(); break;
        case Tag::Size:
          if (const auto size = SizeValue(value); size && fontSize > 0) {
            // Relative to the base font size, not to an enclosing size tag: 30 at a font size of
            // 20 gives 1.5.
            styled.sizeScale = *size / static_cast<float>(fontSize);
          } else {
            understood = false;
          }
          break;
      }
      if (understood) {
        flush();
        // Saved after the flush, so the stacked style carries no text.
        open.push_back({*kind, current});
        styled.text.clear();
        current = styled;
      }
    }
  }
  current.text.append(text.substr(at));
  flush();
  return runs;
}

}  // namespace engine
