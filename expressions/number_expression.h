#pragma once

#include "expressions/expression_base.h"
#include "expressions/number_locale.h"

namespace expressions {

/// A number or a variable's value: takes no values and yields its own.
class NumberExpression final : public ExpressionBase {
 public:
  explicit NumberExpression(double value, NumberLocale locale = NumberLocale::Invariant());

  int ArgumentCount() const override { return 0; }
  /// The value written in the locale.
  std::string Text() const override;
  double Value() const { return value; }

  /// A character that may appear in a number: a digit or the locale's decimal separator.
  static bool IsNumber(char c, const NumberLocale& locale) { return locale.IsNumber(c); }
  static bool IsNegativeSign(char c, const NumberLocale& locale) { return locale.IsNegativeSign(c); }

 private:
  double value;
  NumberLocale locale;
};

}  // namespace expressions
