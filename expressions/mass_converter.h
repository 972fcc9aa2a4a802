#pragma once

#include <array>

namespace expressions {

/// Mass conversions by factor.
class MassConverter {
 public:
  /// Size of each unit in kilograms, indexed by MassUnit number.
  static constexpr std::array<double, 6> factors = {1e-06, 0.001, 1, 0.028349523125, 0.45359237, 907.18474};

  /// The value in `toUnit`; throws ArgumentOutOfRangeError for a unit number outside MassUnit.
  static double Convert(int fromUnit, int toUnit, double value);
};

}  // namespace expressions
