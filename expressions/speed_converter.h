#pragma once

#include <array>

namespace expressions {

/// Speed conversions by factor.
class SpeedConverter {
 public:
  /// Size of each unit in metres per second, indexed by SpeedUnit number.
  static constexpr std::array<double, 6> factors = {1, 0.2777777777777778, 0.3048, 0.44704, 0.5144444444444445, 340.29};

  /// The value in `toUnit`; throws ArgumentOutOfRangeError for a unit number outside SpeedUnit.
  static double Convert(int fromUnit, int toUnit, double value);
};

}  // namespace expressions
