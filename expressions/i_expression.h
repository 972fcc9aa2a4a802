#pragma once

#include <functional>
#include <span>
#include <string>

namespace expressions {

/// An evaluate function: takes the values an expression consumes, the first-pushed value first.
using MathEvaluate = std::function<double(std::span<const double> numbers)>;

/// One element of the postfix queue: a number, an operator, a function or a unit conversion.
class IExpression {
 public:
  virtual ~IExpression() = default;
  /// How many values the element takes from the value stack.
  virtual int ArgumentCount() const = 0;
  /// Its evaluate function; valid for the life of the expression.
  virtual const MathEvaluate& Evaluate() const = 0;
  /// The text form used in messages: "Add", "sqrt", "[in->ft]", or the number.
  virtual std::string Text() const = 0;
};

}  // namespace expressions
