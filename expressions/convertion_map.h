#pragma once

#include "expressions/units.h"

#include <string>

namespace expressions {

/// What one conversion key stands for: its kind and the two unit numbers of that kind.
struct ConvertionMap {
  UnitType unitType = UnitType::Length;
  int fromUnit = 0;
  int toUnit = 0;

  /// "Length, [4->5]", for diagnostics.
  std::string ToString() const;
};

}  // namespace expressions
