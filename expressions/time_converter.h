#pragma once

namespace expressions {

/// Millisecond to week conversions through a duration counted in 100-nanosecond ticks.
class TimeConverter {
 public:
  /// The value in `toUnit` (TimeUnit numbers); the value itself when the units are equal. The value
  /// is first rounded to whole milliseconds (half away from zero). Throws ArgumentError for NaN,
  /// ArithmeticOverflowError when the ticks do not fit a signed 64-bit integer, and
  /// ArgumentOutOfRangeError ("fromUnit", "toUnit") for a unit number outside TimeUnit.
  static double Convert(int fromUnit, int toUnit, double value);
};

}  // namespace expressions
