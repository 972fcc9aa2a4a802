/*
 * Formats a conversion's unit kind and unit numbers as one diagnostic text.
 */
#include "expressions/convertion_map.h"

namespace expressions {

std::string ConvertionMap::ToString() const {
  return std::string(UnitTypeName(unitType)) + ", [" + std::to_string(fromUnit) + "->" + std::to_string(toUnit) + "]";
}

}  // namespace expressions
