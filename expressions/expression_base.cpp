/*
 * Checks that an evaluation gets as many values as its expression kind takes, and stores the
 * evaluate function supplied by that kind.
 */
#include "expressions/expression_base.h"

#include "expressions/expression_errors.h"

#include <utility>

namespace expressions {

void ExpressionBase::Validate(std::span<const double> numbers) const {
  if (numbers.size() != static_cast<std::size_t>(ArgumentCount())) {
    throw ArgumentError(MessageName::InvalidLengthOfArray, "", "numbers");
  }
}

void ExpressionBase::SetEvaluate(MathEvaluate evaluate) { evaluateDelegate = std::move(evaluate); }

}  // namespace expressions
