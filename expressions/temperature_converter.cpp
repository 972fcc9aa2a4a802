/*
 * Converts between temperature scales with a separate formula for each pair, because their zero
 * points differ and a factor alone is not enough.
 */
#include "expressions/temperature_converter.h"

#include "expressions/units.h"

namespace expressions {
namespace {

constexpr double kFiveNinths = 0.5555555555555556;
constexpr double kKelvinOffset = 273.15;

}  // namespace

double TemperatureConverter::Convert(int fromUnit, int toUnit, double value) {
  if (fromUnit == toUnit) return value;
  const auto from = static_cast<TemperatureUnit>(fromUnit);
  const auto to = static_cast<TemperatureUnit>(toUnit);
  if (from == TemperatureUnit::Celsius) {
    if (to == TemperatureUnit::Fahrenheit) return value * 1.8 + 32;
    if (to == TemperatureUnit::Kelvin) return value + kKelvinOffset;
  } else if (from == TemperatureUnit::Fahrenheit) {
    // The offset goes first: 212 becomes 180, then about 100.
    if (to == TemperatureUnit::Celsius) return (value - 32) * kFiveNinths;
    if (to == TemperatureUnit::Kelvin) return (value - 32) * kFiveNinths + kKelvinOffset;
  } else if (from == TemperatureUnit::Kelvin) {
    if (to == TemperatureUnit::Celsius) return value - kKelvinOffset;
    if (to == TemperatureUnit::Fahrenheit) return (value - kKelvinOffset) * 1.8 + 32;
  }
  // Reached when the units differ and at least one is unknown; two equal unknown numbers have
  // already returned the value.
  return 0;
}

}  // namespace expressions
