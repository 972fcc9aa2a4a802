/*
 * Checks the converters directly by unit number, at the edges where they round, overflow or get a
 * number that is no unit. Equal unit numbers return the value as it is, before any other check,
 * and several cases here depend on that.
 */
#include "expressions/expression_errors.h"
#include "expressions/length_converter.h"
#include "expressions/temperature_converter.h"
#include "expressions/time_converter.h"
#include "expressions/units.h"
#include "tests/expressions/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace expressions {
namespace {

// Convert takes plain integers, not the enum, which is what lets the tests pass numbers outside
// it.
constexpr int kMs = static_cast<int>(TimeUnit::Millisecond);
constexpr int kSec = static_cast<int>(TimeUnit::Second);

TEST(TimeConverter, RoundsToWholeMillisecondsHalfAwayFromZero) {
  struct Row {
    double milliseconds;
    double seconds;
  };
  // 2.5 shows the rule: half away from zero gives 3 ms, where rounding half to even would give 2.
  const std::vector<Row> rows = {{1.5, 0.002}, {2.5, 0.003}, {1.4999, 0.001}, {-1.5, -0.002}, {-0.4, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.milliseconds);
    EXPECT_TRUE(SameDouble(TimeConverter::Convert(kMs, kSec, row.milliseconds), row.seconds));
  }
}

TEST(TimeConverter, ChecksTheTickRangeBeforeConverting) {
  // 922337203685477 ms is the largest count whose ticks fit a signed 64-bit integer.
  EXPECT_NEAR(TimeConverter::Convert(kMs, kSec, 922337203685477.0), 922337203685.477, 1e-3);
  // At 10,000 ticks a millisecond, the 64-bit limit of 9223372036854775807 lies between
  // 922337203685477 and 922337203685478 ms, on the negative side as well.
  EXPECT_NEAR(TimeConverter::Convert(kMs, kSec, -922337203685477.0), -922337203685.477, 1e-3);
  struct Row {
    std::string name;
    int fromUnit;
    double value;
  };
  const std::vector<Row> overflowing = {
      {"one millisecond above", kMs, 922337203685478.0},
      {"one millisecond below", kMs, -922337203685478.0},
      {"weeks", static_cast<int>(TimeUnit::Week), 1e12},
      {"infinity", kSec, std::numeric_limits<double>::infinity()},
      {"most negative double", kSec, -std::numeric_limits<double>::max()},
  };
  for (const auto& row : overflowing) {
    SCOPED_TRACE(row.name);
    // The target has to differ from the source unit in each row, since equal units would return
    // the value without the range check.
    EXPECT_THROW(TimeConverter::Convert(row.fromUnit, kSec + 1, row.value), ArithmeticOverflowError);
  }
  // NaN is an argument error, not an overflow.
  EXPECT_THROW(TimeConverter::Convert(kSec, kMs, std::numeric_limits<double>::quiet_NaN()), ArgumentError);
}

TEST(TimeConverter, ChecksUnitNumbers) {
  // Neither the unknown unit 9 nor the NaN is looked at when both units are equal.
  EXPECT_TRUE(std::isnan(TimeConverter::Convert(9, 9, std::numeric_limits<double>::quiet_NaN())));
  try {
    TimeConverter::Convert(6, 0, 1);
    ADD_FAILURE() << "no error";
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "fromUnit");
  }
  try {
    // 0 is a valid source, so the check gets as far as the target.
    TimeConverter::Convert(0, -1, 1);
    ADD_FAILURE() << "no error";
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "toUnit");
  }
}

TEST(FactorAndTemperatureConverters, HandleUnitNumbersOutsideTheirKind) {
  EXPECT_EQ(LengthConverter::Convert(3, 3, 7.5), 7.5);
  EXPECT_THROW(LengthConverter::Convert(8, 0, 1), ArgumentOutOfRangeError);
  EXPECT_THROW(LengthConverter::Convert(0, -1, 1), ArgumentOutOfRangeError);
  // Unlike the length converter, this one does not throw for an unknown unit: the result is 0, so
  // a caller gets no sign of the mistake.
  EXPECT_EQ(TemperatureConverter::Convert(0, 3, 5), 0);
  EXPECT_EQ(TemperatureConverter::Convert(3, 3, 5), 5);
}

}  // namespace
}  // namespace expressions
