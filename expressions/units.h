#pragma once

#include <array>
#include <span>
#include <string_view>

namespace expressions {

/// The six kinds of unit; a conversion key always pairs two units of one kind.
enum class UnitType { Length = 0, Mass = 1, Speed = 2, Temperature = 3, Time = 4, Volume = 5 };

enum class LengthUnit { Millimeter = 0, Centimeter, Meter, Kilometer, Inch, Feet, Yard, Mile };
enum class MassUnit { Milligram = 0, Gram, Kilogram, Ounce, Pound, Ton };
enum class SpeedUnit { MeterPerSecond = 0, KilometerPerHour, FootPerSecond, MilePerHour, Knot, Mach };
enum class TemperatureUnit { Celsius = 0, Fahrenheit, Kelvin };
enum class TimeUnit { Millisecond = 0, Second, Minute, Hour, Day, Week };
enum class VolumeUnit { Milliliter = 0, Liter, Kiloliter, FluidOunce, Cup, Pint, Quart, Gallon };

inline constexpr int kUnitTypeCount = 6;

// Abbreviations indexed by unit number; conversion keys are written with them.
inline constexpr std::array<std::string_view, 8> kLengthAbbreviations = {"mm", "cm", "m",  "km",
                                                                         "in", "ft", "yd", "mile"};
inline constexpr std::array<std::string_view, 6> kMassAbbreviations = {"mg", "g", "kg", "oz", "lb", "ton"};
inline constexpr std::array<std::string_view, 6> kSpeedAbbreviations = {"m/s", "kph", "ft/s", "mph", "knot", "mach"};
inline constexpr std::array<std::string_view, 3> kTemperatureAbbreviations = {"c", "f", "k"};
inline constexpr std::array<std::string_view, 6> kTimeAbbreviations = {"ms", "sec", "min", "hr", "d", "wk"};
inline constexpr std::array<std::string_view, 8> kVolumeAbbreviations = {"ml",  "l",  "kl", "oz",
                                                                         "cup", "pt", "qt", "gal"};

/// The member name of a kind: "Length", "Mass", …; "" outside the enumeration.
std::string_view UnitTypeName(UnitType type);

/// The abbreviations of a kind in unit-number order; empty outside the enumeration.
std::span<const std::string_view> Abbreviations(UnitType type);

std::string_view Abbreviation(LengthUnit unit);
std::string_view Abbreviation(MassUnit unit);
std::string_view Abbreviation(SpeedUnit unit);
std::string_view Abbreviation(TemperatureUnit unit);
std::string_view Abbreviation(TimeUnit unit);
std::string_view Abbreviation(VolumeUnit unit);

/// factors[from] × value ÷ factors[to], multiplied first; the value itself when from == to.
/// Throws ArgumentOutOfRangeError ("fromUnit" or "toUnit") for a unit number outside the table.
double ConvertByFactors(std::span<const double> factors, int fromUnit, int toUnit, double value);

}  // namespace expressions
