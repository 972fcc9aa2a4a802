#pragma once

#include <array>

namespace expressions {

/// Length conversions by factor.
class LengthConverter {
 public:
  /// Size of each unit in metres, indexed by LengthUnit number.
  static constexpr std::array<double, 8> factors = {0.001,  0.01,   1,       1000, 0.025400000000000002,
                                                    0.3048, 0.9144, 1609.344};

  /// The value in `toUnit`; throws ArgumentOutOfRangeError for a unit number outside LengthUnit.
  static double Convert(int fromUnit, int toUnit, double value);
};

}  // namespace expressions
