#pragma once

namespace expressions {

/// Celsius, Fahrenheit and Kelvin conversions.
class TemperatureConverter {
 public:
  /// The value in `toUnit` (TemperatureUnit numbers); the value itself when the units are equal,
  /// 0 when either unit number is outside TemperatureUnit.
  static double Convert(int fromUnit, int toUnit, double value);
};

}  // namespace expressions
