/*
 * Checks how text becomes a colour: ParseHtmlColor takes hex with a leading # or a name in any
 * letter case, while NamedColor is held to lower-case names.
 */
#include "engine/content/color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace engine {
namespace {

TEST(HtmlColor, ReadsHexInEveryLengthAndNamesInAnyCase) {
  struct Row {
    std::string_view text;
    std::optional<Color> expected;
  };
  // A short digit is doubled, so #F80 means FF 88 00 and its green is 136/255. Without alpha
  // digits the alpha is 1.
  const Row rows[] = {
      {"#FF8000", Color{1, 128.0f / 255, 0, 1}},
      {"#ff800080", Color{1, 128.0f / 255, 0, 128.0f / 255}},
      {"#F80", Color{1, 136.0f / 255, 0, 1}},
      {"#f808", Color{1, 136.0f / 255, 0, 136.0f / 255}},
      {"red", Color{1, 0, 0, 1}},
      {"Yellow", Color{1, 1, 0, 1}},
      {"LIGHTBLUE", Color{0.678f, 0.847f, 0.902f, 1}},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"#", std::nullopt},
      {"#12", std::nullopt},
      {"#12345", std::nullopt},
      {"#GGG", std::nullopt},
      {"FF8000", std::nullopt},
      {"#FF8000 ", std::nullopt},
      {"reddish", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseHtmlColor(row.text), row.expected);
  }
}

TEST(HtmlColor, NamesAreLowerCaseForRichText) {
  EXPECT_EQ(NamedColor("fuchsia"), (Color{1, 0, 1, 1}));
  EXPECT_EQ(NamedColor("Red"), std::nullopt);
}

}  // namespace
}  // namespace engine
