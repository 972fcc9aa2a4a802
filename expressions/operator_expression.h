#pragma once

#include "expressions/expression_base.h"

#include <array>
#include <cmath>
#include <string_view>

namespace expressions {

enum class MathOperators { Add = 0, Subtract = 1, Multiple = 2, Divide = 3, Modulo = 4, Power = 5 };

/// A binary operator: takes the left and the right operand.
class OperatorExpression final : public ExpressionBase {
 public:
  /// Indexed by MathOperators.
  static constexpr std::array<char, 6> operatorSymbols = {'+', '-', '*', '/', '%', '^'};

  /// Takes one of the six symbols. Throws ArgumentNullError ("operator") for an empty text and
  /// ArgumentError (InvalidOperator followed by the text, "operator") for any other text.
  explicit OperatorExpression(std::string_view symbol);

  int ArgumentCount() const override { return 2; }
  /// The MathOperators member name, e.g. "Add".
  std::string Text() const override;
  MathOperators Operator() const { return mathOperator; }

  static bool IsSymbol(char c);
  /// A one-character text whose character is one of the six symbols.
  static bool IsSymbol(std::string_view text);
  static std::string_view Name(MathOperators op);

  /// a op b in IEEE double arithmetic: "/" by zero gives an infinity or NaN, "%" keeps the sign of a
  /// (NaN for b = 0), "^" is the standard power.
  static double Apply(MathOperators op, double a, double b) {
    switch (op) {
      case MathOperators::Add: return a + b;
      case MathOperators::Subtract: return a - b;
      case MathOperators::Multiple: return a * b;
      case MathOperators::Divide: return a / b;
      case MathOperators::Modulo: return std::fmod(a, b);
      case MathOperators::Power: return std::pow(a, b);
    }
    return std::nan("");
  }

 private:
  MathOperators mathOperator;
};

}  // namespace expressions
