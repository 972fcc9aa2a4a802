#pragma once

#include <array>

namespace expressions {

/// Volume conversions by factor.
class VolumeConverter {
 public:
  /// Size of each unit in cubic metres, indexed by VolumeUnit number.
  static constexpr std::array<double, 8> factors = {
      1e-06, 0.001, 1, 2.95735296875e-05, 0.0002365882375, 0.000473176475, 0.00094635295, 0.0037854118};

  /// The value in `toUnit`; throws ArgumentOutOfRangeError for a unit number outside VolumeUnit.
  static double Convert(int fromUnit, int toUnit, double value);
};

}  // namespace expressions
