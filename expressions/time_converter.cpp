/*
 * Converts durations in two stages: the source value becomes a whole number of milliseconds stored
 * as integer ticks, and the ticks are then scaled to the target unit. For example, 90 minutes is
 * 5400000 ms, or 54000000000 ticks, which gives about 1.5 hours.
 */
#include "expressions/time_converter.h"

#include "expressions/expression_errors.h"
#include "expressions/units.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace expressions {
namespace {

constexpr std::int64_t kTicksPerMillisecond = 10000;
// The largest whole millisecond count whose ticks still fit an int64; exact as a double.
constexpr std::int64_t kMaxMilliseconds = std::numeric_limits<std::int64_t>::max() / kTicksPerMillisecond;
// Integer division truncates toward zero, so multiplying this bound back cannot pass the smallest
// int64.
constexpr std::int64_t kMinMilliseconds = std::numeric_limits<std::int64_t>::min() / kTicksPerMillisecond;

std::int64_t ToTicks(double value, double millisecondsPerUnit) {
  // Tested first, because NaN would also fail the range check below and be reported as an
  // overflow.
  if (std::isnan(value)) {
    throw ArgumentError("Argument", "A duration cannot be made from NaN.", "value");
  }
  const double scaled = value * millisecondsPerUnit;
  // Adding half with the value's sign before truncating rounds halves away from zero: 1.5 ms
  // becomes 2 and -1.5 ms becomes -2.
  const double milliseconds = std::trunc(scaled + (value >= 0 ? 0.5 : -0.5));
  // Checked before the conversion: an out-of-range double to int64 conversion is undefined.
  if (!(milliseconds <= static_cast<double>(kMaxMilliseconds) &&
        milliseconds >= static_cast<double>(kMinMilliseconds))) {
    throw ArithmeticOverflowError("The duration is too long to be counted in ticks.");
  }
  return static_cast<std::int64_t>(milliseconds) * kTicksPerMillisecond;
}

}  // namespace

double TimeConverter::Convert(int fromUnit, int toUnit, double value) {
  // Skips the rounding and every check, so even NaN comes back unchanged.
  if (fromUnit == toUnit) return value;
  std::int64_t ticks = 0;
  switch (static_cast<TimeUnit>(fromUnit)) {
    case TimeUnit::Millisecond: ticks = ToTicks(value, 1); break;
    case TimeUnit::Second: ticks = ToTicks(value, 1000); break;
    case TimeUnit::Minute: ticks = ToTicks(value, 60000); break;
    case TimeUnit::Hour: ticks = ToTicks(value, 3600000); break;
    case TimeUnit::Day: ticks = ToTicks(value, 86400000); break;
    case TimeUnit::Week: ticks = ToTicks(value * 7, 86400000); break;
    default: throw ArgumentOutOfRangeError("fromUnit");
  }
  const auto t = static_cast<double>(ticks);
  // The target is examined last, so a NaN or overflow error comes before one for an unknown
  // toUnit.
  switch (static_cast<TimeUnit>(toUnit)) {
    case TimeUnit::Millisecond: return t * 0.0001;
    case TimeUnit::Second: return t * 1e-07;
    case TimeUnit::Minute: return t * 1.6666666666666667e-09;
    case TimeUnit::Hour: return t * 2.7777777777777777e-11;
    case TimeUnit::Day: return t * 1.1574074074074074e-12;
    case TimeUnit::Week: return t * 1.1574074074074074e-12 / 7;
    default: throw ArgumentOutOfRangeError("toUnit");
  }
}

}  // namespace expressions
