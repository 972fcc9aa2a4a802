/*
 * Converts speeds through metres per second, leaving the arithmetic to the shared
 * ConvertByFactors.
 */
#include "expressions/speed_converter.h"

#include "expressions/units.h"

namespace expressions {

double SpeedConverter::Convert(int fromUnit, int toUnit, double value) {
  return ConvertByFactors(factors, fromUnit, toUnit, value);
}

}  // namespace expressions
