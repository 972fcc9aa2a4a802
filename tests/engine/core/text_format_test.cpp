/*
 * Pins down the text conversions with tables of input and expected output: numbers to text, text
 * to numbers, composite patterns, and string search, trimming, case and splitting. Two number
 * formats are kept apart, a 15-digit general one and a shortest round-trip one, and they differ on
 * negative zero, infinities and exponents. Malformed patterns and numbers must raise FormatError,
 * while doubles out of range become infinity or zero. String operations work on bytes, with case
 * rules for ASCII letters alone.
 */
#include "engine/core/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The value is rounded to 15 significant digits first, and the notation is chosen from the result:
// plain from 0.0001 up to below 1E+15, otherwise an exponent of at least two digits with a sign.
// So 0.30000000000000004 gives "0.3", and negative zero loses its sign.
TEST(TextFormat, FormatGeneralFollowsFifteenDigitGeneralRule) {
  struct Row {
    double value;
    const char* text;
  };
  const Row rows[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-1.5, "-1.5"},
      {12.5, "12.5"},
      {0.1, "0.1"},
      {0.30000000000000004, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1234.5678, "1234.5678"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.5, "1E+15"},  // rounding to 15 digits carries into the exponent
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {-2.5e20, "-2.5E+20"},
      {1e100, "1E+100"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {0.0001, "0.0001"},
      {0.000123456, "0.000123456"},
      {0.00001, "1E-05"},
      {1.5e-5, "1.5E-05"},
      {5e-324, "4.94065645841247E-324"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FormatGeneral(row.value), row.text);
  }
}

// A tie goes to the even neighbour: 1.5 and 2.5 both give 2. Values beyond the 32-bit range stop
// at its nearest end, and NaN gives 0.
TEST(TextFormat, RoundHalfEvenToInt32TiesToEvenAndSaturates) {
  struct Row {
    double value;
    std::int32_t expected;
  };
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  const Row rows[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999999, 2},
      {2.5000001, 3},
      {-3.7, -4},
      {0.49999999999999994, 0},  // floor(x + 0.5) would give 1
      {2147483646.5, 2147483646},
      {2147483647.4, kMax},
      {1e10, kMax},
      {-2147483648.5, kMin},
      {-1e10, kMin},
      {kInf, kMax},
      {-kInf, kMin},
      {kNaN, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(RoundHalfEvenToInt32(row.value), row.expected);
  }
}

// The width counts digits and not the sign, so -5 at width 2 becomes "-05". It is a minimum:
// longer numbers are left whole.
TEST(TextFormat, FormatZeroPaddedPadsAfterTheSign) {
  EXPECT_EQ(FormatZeroPadded(5, 2), "05");
  EXPECT_EQ(FormatZeroPadded(123, 2), "123");
  EXPECT_EQ(FormatZeroPadded(-5, 2), "-05");
  EXPECT_EQ(FormatZeroPadded(0, 0), "0");
  // The smallest 64-bit value has no positive counterpart in its own type, so simply negating it
  // to get the digits would overflow.
  EXPECT_EQ(FormatZeroPadded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");
  // An excessive width is refused instead of producing a huge string.
  EXPECT_THROW(FormatZeroPadded(1, 100000), FormatError);
}

TEST(TextFormat, FormatCompositeReplacesItemsAndDoubledBraces) {
  struct Row {
    const char* name;
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
  };
  const Row rows[] = {
      {"clock", "{0:00}:{1:00}", {1, 5}, "01:05"},
      {"three-digit minutes", "{0:00}:{1:00}", {123, 0}, "123:00"},
      {"negative padded", "{0:000}", {-7}, "-007"},
      {"order and reuse", "{1}{0}{1}", {"a", "b"}, "bab"},
      {"literal braces", "{{{0}}} a}}b{{c", {7}, "{7} a}b{c"},
      {"argument not rescanned", "<{0}>", {"{1}{{"}, "<{1}{{>"},
      {"prefix", "templateType:{0}", {std::string("calc")}, "templateType:calc"},
      {"bool", "{0}", {true}, "True"},
      {"char", "{0}{1}", {'x', 5}, "x5"},
      {"double", "{0}", {1.0 / 3.0}, "0.333333333333333"},
      {"float", "{0}", {0.1f}, "0.1"},
      {"double padded rounds", "{0:00}", {5.5}, "06"},
      {"text ignores format", "{0:00}", {"ab"}, "ab"},
      {"unsigned", "{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"empty", "", {}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FormatComposite(row.pattern, row.args), row.expected);
  }
}

TEST(TextFormat, FormatCompositeRejectsMalformedPatterns) {
  // Covers unpaired braces, missing or non-numeric indexes, and alignment and format letters,
  // which are not supported. The last two are well formed but name arguments beyond the two given,
  // one with an index too large for 32 bits.
  const char* patterns[] = {"{", "}", "a}b", "{0", "{x}", "{}", "{-1}", "{0,5}", "{0:X}", "{0}}", "{0:0{}",
                            "{2}", "{99999999999}"};
  for (const char* pattern : patterns) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(FormatComposite(pattern, {1, 2}), FormatError);
  }
  try {
    FormatComposite("Box{3}", {1});
    FAIL() << "no error";
  } catch (const FormatError& e) {
    // The message must quote the pattern, so that a failure can be traced to its text.
    EXPECT_NE(std::string(e.what()).find("Box{3}"), std::string::npos) << e.what();
  }
}

// Blanks are accepted around the number but not inside it, and one sign at most. Values just past
// either end of the 32-bit range are errors and do not wrap.
TEST(TextFormat, ParseInt32AcceptsOnlyWholeDecimalTextWithinBlanks) {
  struct Good {
    const char* text;
    std::int32_t value;
  };
  const Good good[] = {{"0", 0},   {"42", 42}, {"-42", -42}, {"+7", 7}, {"007", 7}, {"-0", 0},
                       {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()}, {" 3", 3}, {"4 ", 4}};
  for (const auto& row : good) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseInt32(row.text), row.value);
  }
  const char* bad[] = {"",    "-",    "+",  " ",   "1 2",         "1.0",          "1e3",
                       "abc", "3a",   "--1", "+-1", "2147483648", "-2147483649", "99999999999999999999999",
                       "0x10", "\xD9\xA1" /* Arabic-Indic one */};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseInt32(text), FormatError);
  }
  try {
    ParseInt32("3x");
    FAIL() << "no error";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("\"3x\""), std::string::npos) << e.what();
  }
}

// Unlike ParseInt32, this accepts no surrounding blanks. Magnitudes too large become infinity and
// those too small become zero, but a zero mantissa stays zero whatever its exponent, as in
// "0.0000e999999".
TEST(TextFormat, ParseDoubleReadsInvariantTextOnly) {
  struct Good {
    const char* text;
    double value;
  };
  const Good good[] = {
      {"2.5", 2.5},     {"-2.0", -2.0},  {"+1", 1.0},       {".5", 0.5},       {"5.", 5.0},
      {"1e3", 1000.0},  {"1.0E-5", 1e-5}, {"1E+2", 100.0},  {"0.1", 0.1},      {"Infinity", kInf},
      {"-infinity", -kInf}, {"1e400", kInf}, {"-1e400", -kInf}, {"1e-400", 0.0}, {"0.0000e999999", 0.0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& row : good) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseDouble(row.text), row.value);
  }
  // NaN is not equal to itself and -0.0 equals 0.0, so the table's equality check could show
  // neither result.
  EXPECT_TRUE(std::isnan(ParseDouble("NaN")));
  EXPECT_TRUE(std::signbit(ParseDouble("-0")));

  const char* bad[] = {"", "-", ".", "e5", "1e", "1e+", "1,5", "1.2.3", " 1", "1 ", "inf", "0x1p3", "1f", "--1",
                       "Infinityx"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseDouble(text), FormatError);
  }
}

// Writes the fewest digits that read back as the same double: one third takes 16 digits here
// against 15 in FormatGeneral. Negative zero keeps its sign, but NaN does not.
TEST(TextFormat, FormatDoubleIsShortestRoundTrip) {
  struct Row {
    double value;
    const char* text;
  };
  const Row rows[] = {{0.1, "0.1"},   {1e21, "1e+21"}, {100.0, "100"},   {-0.0, "-0"},   {1.0 / 3.0, "0.3333333333333333"},
                      {5e-324, "5e-324"}, {kInf, "inf"},   {-kInf, "-inf"}, {kNaN, "nan"}, {-kNaN, "nan"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(FormatDouble(row.value), row.text);
  }
}

TEST(TextFormat, OrdinalSearchAndReplace) {
  EXPECT_TRUE(Contains("The referenced script (X) is missing!", "script"));
  EXPECT_TRUE(Contains("abc", ""));
  EXPECT_TRUE(StartsWith("The referenced script", "The referenced"));
  EXPECT_FALSE(StartsWith("the referenced", "The"));
  EXPECT_TRUE(EndsWith("on this Behaviour is missing!", "is missing!"));

  EXPECT_EQ(RemoveAll("Stage12", "Stage"), "12");
  EXPECT_EQ(RemoveAll("EventClick_Box3", "EventClick_Box"), "3");
  // Matches are taken from the left without overlap: the first two letters go and the single one
  // left is no match.
  EXPECT_EQ(RemoveAll("aaa", "aa"), "a");
  // An empty search text must leave the input unchanged, since it would match at every position
  // without advancing.
  EXPECT_EQ(RemoveAll("x", ""), "x");
  // The replacement contains the search text, so rescanning the output would not end.
  EXPECT_EQ(ReplaceAll("a{x}b{x}", "{x}", "{x}{x}"), "a{x}{x}b{x}{x}");
  EXPECT_EQ(ReplaceAll("<p>hi</p>", "<p>", ""), "hi</p>");
}

TEST(TextFormat, TrimRemovesAsciiAndUnicodeWhiteSpace) {
  struct Row {
    const char* text;
    const char* expected;
  };
  const Row rows[] = {
      {"  a b \t\r\n", "a b"},
      {"", ""},
      {" \t ", ""},
      {"\xC2\xA0x\xE3\x80\x80", "x"},          // no-break space, ideographic space
      {"\xE2\x80\x83y\xE2\x80\xA8", "y"},      // em space, line separator
      {"\xC2\xA9 \xC3\xA9", "\xC2\xA9 \xC3\xA9"},  // (c) and e-acute are not spaces
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Trim(row.text), row.expected);
  }
}

TEST(TextFormat, CaseOperationsAreAsciiOrdinal) {
  EXPECT_EQ(ToUpperInvariant("abc_z\xC3\xA9"), "ABC_Z\xC3\xA9");
  EXPECT_EQ(ToLowerInvariant("ABC_Z\xC3\x89"), "abc_z\xC3\x89");
  EXPECT_TRUE(EqualsIgnoreCase("Instruction", "iNSTRUCTION"));
  EXPECT_FALSE(EqualsIgnoreCase("a", "ab"));
  // The lower-case and upper-case e-acute count as different, because bytes outside ASCII are
  // compared unchanged.
  EXPECT_FALSE(EqualsIgnoreCase("\xC3\xA9", "\xC3\x89"));

  struct Row {
    const char* a;
    const char* b;
    int sign;
  };
  // The underscore lies between the upper-case and lower-case letters in ASCII, so its place after
  // "a" shows that letters are folded to upper case. The last row shows that bytes above 127 sort
  // after letters, as unsigned values.
  const Row rows[] = {{"abs", "ACOS", -1}, {"LOG10", "log", 1}, {"Sqrt", "sqrt", 0}, {"_", "a", 1}, {"", "a", -1},
                      {"\xC3\xA9", "z", 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    const int result = CompareIgnoreCase(row.a, row.b);
    // Reduces the result to -1, 0 or 1, because the sign alone is checked and not the size.
    EXPECT_EQ((result > 0) - (result < 0), row.sign);
  }
}

// Each space separates two parts, so n spaces give n + 1 parts and empty text gives one empty
// part. A tab is ordinary text.
TEST(TextFormat, SplitOnSpacesKeepsEmptyParts) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(SplitOnSpaces("I am here"), (Parts{"I", "am", "here"}));
  EXPECT_EQ(SplitOnSpaces("a  b"), (Parts{"a", "", "b"}));
  EXPECT_EQ(SplitOnSpaces(" a "), (Parts{"", "a", ""}));
  EXPECT_EQ(SplitOnSpaces(""), (Parts{""}));
  EXPECT_EQ(SplitOnSpaces("a\tb"), (Parts{"a\tb"}));
}

}  // namespace
}  // namespace engine
