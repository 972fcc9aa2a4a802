#pragma once

#include "expressions/i_expression.h"

#include <span>

namespace expressions {

/// Common part of the expression kinds: holds the evaluate function. Not copyable or movable,
/// because the evaluate functions of the kinds refer to their own object.
class ExpressionBase : public IExpression {
 public:
  ExpressionBase(const ExpressionBase&) = delete;
  ExpressionBase& operator=(const ExpressionBase&) = delete;

  const MathEvaluate& Evaluate() const override { return evaluateDelegate; }

  /// Throws ArgumentError (InvalidLengthOfArray, "numbers") unless `numbers` holds exactly
  /// ArgumentCount values. Every evaluate function calls this first.
  void Validate(std::span<const double> numbers) const;

 protected:
  ExpressionBase() = default;
  ~ExpressionBase() override = default;
  void SetEvaluate(MathEvaluate evaluate);

 private:
  MathEvaluate evaluateDelegate;
};

}  // namespace expressions
