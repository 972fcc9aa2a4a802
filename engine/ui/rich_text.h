#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/color.h"

namespace engine {

/// A stretch of a label drawn in one style.
struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the label's own colour
  bool bold = false;
  bool italic = false;
  float sizeScale = 1;  // <size=N> over the label's font size
};

/// Splits a label's text into styled runs: `<color=#RRGGBB>` / `<color=#RRGGBBAA>` / `<color=red>` (`NamedColor`),
/// `<b>`, `<i>` and `<size=N>` open a style that the matching closing tag ends (tags nest; an
/// unclosed one styles the rest). The text is what `Text::ShownText` shows: those tags (and
/// `material`, `quad`) are taken out even when their value or nesting is wrong, other tags stay
/// as written. `fontSize` is the label's, for `<size>`. Empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, int fontSize);

}  // namespace engine
