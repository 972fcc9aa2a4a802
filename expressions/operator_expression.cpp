/*
 * Turns a one-character symbol into a MathOperators value at construction and applies it to two
 * operands on evaluation. operatorSymbols must keep the enum's order, because a symbol's position
 * there becomes the operator.
 */
#include "expressions/operator_expression.h"

#include "expressions/expression_errors.h"

#include <algorithm>

namespace expressions {
namespace {

MathOperators ParseSymbol(std::string_view symbol) {
  // Tested first so that an empty text gets its own error type instead of InvalidOperator.
  if (symbol.empty()) throw ArgumentNullError("operator");
  if (!OperatorExpression::IsSymbol(symbol)) throw ArgumentError(MessageName::InvalidOperator, symbol, "operator");
  const auto& symbols = OperatorExpression::operatorSymbols;
  // The check above guarantees a match, so find cannot return end(); '%' is at position 4, which
  // is Modulo.
  return static_cast<MathOperators>(std::find(symbols.begin(), symbols.end(), symbol[0]) - symbols.begin());
}

}  // namespace

OperatorExpression::OperatorExpression(std::string_view symbol) : mathOperator(ParseSymbol(symbol)) {
  SetEvaluate([this](std::span<const double> numbers) {
    Validate(numbers);
    return Apply(mathOperator, numbers[0], numbers[1]);
  });
}

std::string OperatorExpression::Text() const { return std::string(Name(mathOperator)); }

bool OperatorExpression::IsSymbol(char c) {
  return std::find(operatorSymbols.begin(), operatorSymbols.end(), c) != operatorSymbols.end();
}

bool OperatorExpression::IsSymbol(std::string_view text) { return text.size() == 1 && IsSymbol(text[0]); }

std::string_view OperatorExpression::Name(MathOperators op) {
  switch (op) {
    case MathOperators::Add: return "Add";
    case MathOperators::Subtract: return "Subtract";
    case MathOperators::Multiple: return "Multiple";
    case MathOperators::Divide: return "Divide";
    case MathOperators::Modulo: return "Modulo";
    case MathOperators::Power: return "Power";
  }
  // Reached only by a value outside the enum.
  return "";
}

}  // namespace expressions
