#pragma once

#include <string>
#include <string_view>

namespace expressions {

/// How numbers are written: the decimal separator and the negative sign, one character each.
/// The player uses the invariant one; a host locale can be given to the evaluator instead.
struct NumberLocale {
  char decimalSeparator = '.';
  char negativeSign = '-';

  /// "." and "-".
  static NumberLocale Invariant() { return {}; }

  /// A decimal digit or the decimal separator.
  bool IsNumber(char c) const { return (c >= '0' && c <= '9') || c == decimalSeparator; }
  bool IsNegativeSign(char c) const { return c == negativeSign; }

  /// Reads the whole text: an optional leading negative sign, then digits with at most one decimal
  /// separator and at least one digit. The value is correctly rounded; too large gives an infinity.
  /// False for any other text (no blanks, group separators or exponents).
  bool TryParse(std::string_view text, double& value) const;

  /// The shortest text that reads back as the same double; "inf", "-inf" and "nan" for the
  /// special values (the sign of a NaN is not shown).
  std::string Format(double value) const;
};

}  // namespace expressions
