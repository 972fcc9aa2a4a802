/*
 * Wraps a fixed double as a queue element whose lambda returns it, and writes it through the
 * stored locale.
 */
#include "expressions/number_expression.h"

namespace expressions {

NumberExpression::NumberExpression(double number, NumberLocale numberLocale) : value(number), locale(numberLocale) {
  SetEvaluate([this](std::span<const double> numbers) {
    Validate(numbers);
    return value;
  });
}

std::string NumberExpression::Text() const { return locale.Format(value); }

}  // namespace expressions
