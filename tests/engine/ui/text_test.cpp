/*
 * Compares what a label shows with the text it holds. Known tags are hidden when rich text is on,
 * even if never closed, while unknown or incomplete ones stay visible.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"

namespace engine {
namespace {

TEST(Text, KeepsRichTextTagsAndShowsTheTextWithoutThem) {
  struct Row {
    const char* text;
    bool richText;
    const char* shown;
  };
  const Row rows[] = {
      {"<color=green>3 + 4</color> = 7", true, "3 + 4 = 7"},
      {"<b>Bold</b> and <size=40>big</size>", true, "Bold and big"},
      {"1 < 2 and 3 > 2", true, "1 < 2 and 3 > 2"},  // not tags
      {"<unknown>kept", true, "<unknown>kept"},
      {"<color=red>open", true, "open"},
      {"<color=red>plain</color>", false, "<color=red>plain</color>"},
      {"unclosed <color=red", true, "unclosed <color=red"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Text label;
    label.text = row.text;
    label.richText = row.richText;
    EXPECT_EQ(label.ShownText(), row.shown);
    // Reading the shown text must leave the stored text with its tags.
    EXPECT_EQ(label.text, row.text);
  }
}

}  // namespace
}  // namespace engine
