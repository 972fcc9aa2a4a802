/*
 * Holds the lookups from unit kinds and unit numbers to their texts, and the conversion shared by
 * units that differ only by a factor. Enumeration values serve directly as table indexes, so the
 * order of each enumeration and its table must change together.
 */
#include "expressions/units.h"

#include "expressions/expression_errors.h"

namespace expressions {
namespace {

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int index) {
  // An index outside the table gives an empty view instead of a read past the end.
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)]
                                                           : std::string_view();
}

bool IsUnitIndex(std::span<const double> factors, int unit) {
  return unit >= 0 && static_cast<std::size_t>(unit) < factors.size();
}

}  // namespace

std::string_view UnitTypeName(UnitType type) {
  static constexpr std::array<std::string_view, kUnitTypeCount> kNames = {"Length",      "Mass", "Speed",
                                                                          "Temperature", "Time", "Volume"};
  return Lookup(kNames, static_cast<int>(type));
}

// The span refers to constant tables that last as long as the program, so callers may keep it.
std::span<const std::string_view> Abbreviations(UnitType type) {
  switch (type) {
    case UnitType::Length: return kLengthAbbreviations;
    case UnitType::Mass: return kMassAbbreviations;
    case UnitType::Speed: return kSpeedAbbreviations;
    case UnitType::Temperature: return kTemperatureAbbreviations;
    case UnitType::Time: return kTimeAbbreviations;
    case UnitType::Volume: return kVolumeAbbreviations;
  }
  // Reached only by a value cast to UnitType that matches none of its members.
  return {};
}

std::string_view Abbreviation(LengthUnit unit) { return Lookup(kLengthAbbreviations, static_cast<int>(unit)); }
std::string_view Abbreviation(MassUnit unit) { return Lookup(kMassAbbreviations, static_cast<int>(unit)); }
std::string_view Abbreviation(SpeedUnit unit) { return Lookup(kSpeedAbbreviations, static_cast<int>(unit)); }
std::string_view Abbreviation(TemperatureUnit unit) {
  return Lookup(kTemperatureAbbreviations, static_cast<int>(unit));
}
std::string_view Abbreviation(TimeUnit unit) { return Lookup(kTimeAbbreviations, static_cast<int>(unit)); }
std::string_view Abbreviation(VolumeUnit unit) { return Lookup(kVolumeAbbreviations, static_cast<int>(unit)); }

double ConvertByFactors(std::span<const double> factors, int fromUnit, int toUnit, double value) {
  // Comes before the range checks, so equal numbers return the value unrounded and do not throw
  // even when outside the table.
  if (fromUnit == toUnit) return value;
  if (!IsUnitIndex(factors, fromUnit)) throw ArgumentOutOfRangeError("fromUnit");
  if (!IsUnitIndex(factors, toUnit)) throw ArgumentOutOfRangeError("toUnit");
  // Goes through the base unit, whose factor is 1: with the speed table, 36 kph becomes about 10
  // m/s, which is then divided by the target's factor.
  const double base = factors[static_cast<std::size_t>(fromUnit)] * value;
  return base / factors[static_cast<std::size_t>(toUnit)];
}

}  // namespace expressions
