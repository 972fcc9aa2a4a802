/*
 * Parses marked-up strings into styled runs and compares them in the short notation of Describe.
 * The texts of the runs, joined, must also equal what a Text label reports as shown, which keeps
 * the two readings of the tags in agreement.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"

namespace engine {
namespace {

// A run written as "text|#RRGGBBAA|b|i|scale" (fields after the text only when set).
std::string Describe(const TextRun& run) {
  std::string out = run.text;
  if (run.color) out += "|" + FormatHexColor(*run.color);
  if (run.bold) out += "|b";
  if (run.italic) out += "|i";
  // Keeps three characters, cutting rather than rounding: 2.000000 becomes "2.0".
  if (run.sizeScale != 1) out += "|x" + std::to_string(run.sizeScale).substr(0, 3);
  return out;
}

TEST(RichText, RunsAndTheirStyles) {
  struct Row {
    const char* text;
    std::vector<std::string> runs;
  };
  // Sizes are relative to the base size 14 passed below, so 28 gives a scale of 2. A known tag
  // with a bad value is dropped without styling, an unknown tag stays as text, and a stray closing
  // tag vanishes without splitting the run.
  const Row rows[] = {
      {"plain", {"plain"}},
      {"a <color=#FF0000>red</color> word", {"a ", "red|#FF0000FF", " word"}},
      {"<color=#00FF0080>half</color>", {"half|#00FF0080"}},
      {"<color=green>named</color>", {"named|#008000FF"}},
      {"<b>bold <i>both</i></b> none", {"bold |b", "both|b|i", " none"}},
      {"<size=28>big</size>", {"big|x2.0"}},
      {"<color=#FF0000>unclosed", {"unclosed|#FF0000FF"}},
      {"<color=nonsense>kept</color>", {"kept"}},
      {"a <u>tag</u> of another kind", {"a <u>tag</u> of another kind"}},
      {"<b>a</i>b</b>", {"ab|b"}},
      {"less < than", {"less < than"}},
      {"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<std::string> runs;
    std::string joined;
    for (const TextRun& run : ParseRichText(row.text, 14)) {
      runs.push_back(Describe(run));
      joined += run.text;
    }
    EXPECT_EQ(runs, row.runs);
    // What is drawn reads as what the engine says the label shows.
    Text label;
    label.text = row.text;
    EXPECT_EQ(joined, label.ShownText());
  }
}

}  // namespace
}  // namespace engine
