/*
 * Checks how NumberLocale turns text into doubles and back. Parsing takes an optional sign, digits
 * and at most one decimal point, and reports failure by returning false. Formatting gives the
 * shortest text that reads back as the same double, and may use an exponent that the parser itself
 * rejects.
 */
#include "expressions/number_locale.h"

#include "tests/expressions/test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace expressions {
namespace {

TEST(NumberLocale, ParsesOnlyPlainDecimalText) {
  struct Row {
    std::string text;
    bool parses;
    double value;
  };
  // This is 10^400, past the largest double, so it parses as infinity and is not a failure. The
  // next text, 10^-401, lies below the smallest double and parses as zero.
  const std::string manyDigits = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::vector<Row> rows = {
      {"12", true, 12},
      {"00012", true, 12},
      {"5.", true, 5},
      {".5", true, 0.5},
      {"-.5", true, -0.5},
      {"-0", true, -0.0},
      {"9007199254740993", true, 9007199254740992},  // ties to even past 2^53
      {"0.30000000000000004", true, 0.30000000000000004},
      {manyDigits, true, std::numeric_limits<double>::infinity()},
      {tiny, true, 0},
      {"", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"1.2.3", false, 0},
      {"1e5", false, 0},
      {" 1", false, 0},
      {"1,5", false, 0},
      {"--1", false, 0},
  };
  const NumberLocale invariant;
  for (const auto& row : rows) {
    // Cuts the 400-digit rows so that the trace stays readable.
    SCOPED_TRACE(row.text.substr(0, 24));
    double value = 0;
    ASSERT_EQ(invariant.TryParse(row.text, value), row.parses);
    if (row.parses) {
      // Compares bits, so "-0" must give negative zero, which == would not tell from 0.
      EXPECT_TRUE(SameDouble(value, row.value)) << value;
    }
  }
}

TEST(NumberLocale, FormatsTheShortestRoundTripText) {
  struct Row {
    double value;
    std::string text;
  };
  const std::vector<Row> rows = {
      {0.30000000000000004, "0.30000000000000004"},
      {62.1371192237334, "62.1371192237334"},
      {0.002, "0.002"},
      {1e21, "1e+21"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  const NumberLocale invariant;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(invariant.Format(row.value), row.text);
  }
  // The first character is the decimal separator and the second the negative sign, so -1.5 becomes
  // "~1,5".
  EXPECT_EQ((NumberLocale{',', '~'}.Format(-1.5)), "~1,5");
}

}  // namespace
}  // namespace expressions
