/*
 * Converts lengths by handing the metre factor table to the shared ConvertByFactors routine.
 */
#include "expressions/length_converter.h"

#include "expressions/units.h"

namespace expressions {

double LengthConverter::Convert(int fromUnit, int toUnit, double value) {
  return ConvertByFactors(factors, fromUnit, toUnit, value);
}

}  // namespace expressions
