/*
 * Checks the operator and number expressions on their own, without the parser. An operator is
 * built from a one-character symbol and reports its enum value and name, while any other text is
 * refused in the constructor. Both kinds are then evaluated through the shared IExpression
 * interface, where the number of arguments must match exactly.
 */
#include "expressions/operator_expression.h"

#include "expressions/expression_errors.h"
#include "expressions/number_expression.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace expressions {
namespace {

TEST(OperatorExpression, NamesEachSymbolByItsMember) {
  const std::array<std::string, 6> names = {"Add", "Subtract", "Multiple", "Divide", "Modulo", "Power"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string symbol(1, OperatorExpression::operatorSymbols[i]);
    SCOPED_TRACE(symbol);
    const OperatorExpression op(symbol);
    // The position in operatorSymbols must equal the enum value, so reordering just one of the two
    // fails here.
    EXPECT_EQ(static_cast<std::size_t>(op.Operator()), i);
    EXPECT_EQ(op.Text(), names[i]);
  }
}

TEST(OperatorExpression, RejectsOtherSymbols) {
  // Empty text has an error type of its own, and the symbols below raise ArgumentError with the
  // text added to the message.
  EXPECT_THROW(OperatorExpression(""), ArgumentNullError);
  for (const std::string symbol : {"++", "x", "("}) {
    SCOPED_TRACE(symbol);
    try {
      OperatorExpression op(symbol);
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.Name(), "InvalidOperator");
      EXPECT_EQ(e.ParamName(), "operator");
      EXPECT_EQ(std::string(e.what()), std::string(MessageText(MessageName::InvalidOperator)) + symbol);
    }
  }
}

TEST(ExpressionBase, EvaluateFunctionsTakeExactlyTheirArgumentCount) {
  const OperatorExpression add("+");
  const NumberExpression number(0.5);
  const std::array<double, 2> two = {2, 3};
  // One value is wrong for both expressions: too few for "+", which takes two, and too many for a
  // number, which takes none.
  const std::array<double, 1> one = {2};
  EXPECT_EQ(add.Evaluate()(two), 5);
  EXPECT_EQ(number.Evaluate()({}), 0.5);
  EXPECT_EQ(number.Text(), "0.5");
  for (const auto* expression : {static_cast<const IExpression*>(&add), static_cast<const IExpression*>(&number)}) {
    SCOPED_TRACE(expression->Text());
    try {
      expression->Evaluate()(one);
      ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
      EXPECT_EQ(e.Name(), "InvalidLengthOfArray");
      EXPECT_EQ(e.ParamName(), "numbers");
    }
  }
}

}  // namespace
}  // namespace expressions
