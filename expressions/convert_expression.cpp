/*
 * Turns a bracketed conversion key into an expression that converts one value. The text
 * constructor looks the key up and delegates to the one taking a table entry, which copies the
 * entry's kind and unit numbers. Evaluation checks the count of values, then Convert picks the
 * converter by kind.
 */
#include "expressions/convert_expression.h"

#include "expressions/expression_errors.h"
#include "expressions/length_converter.h"
#include "expressions/mass_converter.h"
#include "expressions/speed_converter.h"
#include "expressions/temperature_converter.h"
#include "expressions/time_converter.h"
#include "expressions/volume_converter.h"

namespace expressions {
namespace {

const ConversionEntry& FindOrThrow(std::string_view text) {
  const ConversionEntry* entry =
      ConvertExpression::IsConvertExpression(text) ? ConversionTable::Instance().Find(text) : nullptr;
  if (entry == nullptr) throw ArgumentError(MessageName::InvalidConvertionExpression, text, "expression");
  return *entry;
}

}  // namespace

ConvertExpression::ConvertExpression(std::string_view text) : ConvertExpression(FindOrThrow(text), text) {}

ConvertExpression::ConvertExpression(const ConversionEntry& entry, std::string_view text)
    : expression(text), current(entry.map) {
  // The lambda keeps `this`, which works because the base class can be neither copied nor moved.
  // Validate must run first, since numbers[0] of an empty span is undefined.
  SetEvaluate([this](std::span<const double> numbers) {
    Validate(numbers);
    return Convert(numbers[0]);
  });
}

double ConvertExpression::Convert(double value) const {
  switch (current.unitType) {
    case UnitType::Length: return LengthConverter::Convert(current.fromUnit, current.toUnit, value);
    case UnitType::Mass: return MassConverter::Convert(current.fromUnit, current.toUnit, value);
    case UnitType::Speed: return SpeedConverter::Convert(current.fromUnit, current.toUnit, value);
    case UnitType::Temperature: return TemperatureConverter::Convert(current.fromUnit, current.toUnit, value);
    case UnitType::Time: return TimeConverter::Convert(current.fromUnit, current.toUnit, value);
    case UnitType::Volume: return VolumeConverter::Convert(current.fromUnit, current.toUnit, value);
  }
  // Reached only when unitType matches none of the cases, as each of them returns.
  throw ArgumentOutOfRangeError("numbers");
}

bool ConvertExpression::IsConvertExpression(std::string_view text) {
  return !text.empty() && text[0] == '[' && ConversionTable::Instance().Find(text) != nullptr;
}

}  // namespace expressions
