/*
 * Checks the table of named math functions behind FunctionExpression: name lookup, the values
 * computed, and the error for a name that is not in the table. A function is built from a name,
 * and Evaluate() gives a callable that takes its argument as a one-element array. Building one
 * with an unknown name succeeds, so that failure is expected only once the function is evaluated.
 */
#include "expressions/function_expression.h"

#include "expressions/expression_errors.h"
#include "tests/expressions/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace expressions {
namespace {

TEST(FunctionExpression, MapsEachNameToItsFunction) {
  struct Row {
    std::string name;
    double x;
    double expected;
  };
  const std::vector<Row> rows = {
      {"abs", -2.5, 2.5},
      {"acos", 0.5, std::acos(0.5)},
      {"asin", 0.5, std::asin(0.5)},
      {"atan", 0.5, std::atan(0.5)},
      {"ceiling", 1.2, 2},
      {"cos", 0.5, std::cos(0.5)},
      {"cosh", 0.5, std::cosh(0.5)},
      {"exp", 0.5, std::exp(0.5)},
      {"floor", 1.8, 1},
      {"log", 0.5, std::log(0.5)},
      {"log10", 1000, 3},
      {"sin", 0.5, std::sin(0.5)},
      {"sinh", 0.5, std::sinh(0.5)},
      {"sqrt", 2.25, 1.5},
      {"tan", 0.5, std::tan(0.5)},
      {"TANH", 0.5, std::tanh(0.5)},
  };
  // With the sizes equal, a function added to the table without a row here fails the test.
  ASSERT_EQ(rows.size(), FunctionExpression::mathFunctions.size());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FunctionExpression function(row.name);
    const std::array<double, 1> numbers = {row.x};
    EXPECT_TRUE(SameDouble(function.Evaluate()(numbers), row.expected));
  }
}

TEST(FunctionExpression, FindsNamesIgnoringCase) {
  EXPECT_TRUE(FunctionExpression::IsFunction("LOG10"));
  EXPECT_TRUE(FunctionExpression::IsFunction("Ceiling"));
  // Near misses: one character short or long, other common spellings, and the empty name. A prefix
  // match would accept some of them.
  for (const std::string name : {"", "log1", "sqr", "tanhh", "ceil", "ln"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(FunctionExpression::IsFunction(name));
  }
  EXPECT_EQ(FunctionExpression("SQRT").Text(), "sqrt");
  EXPECT_EQ(FunctionExpression::GetFunctionNames().size(), 16u);
}

// The constructor sits outside the try block, so an error thrown there would fail the test.
TEST(FunctionExpression, FailsForAnUnknownNameWhenEvaluated) {
  const FunctionExpression unknown("Foo");
  const std::array<double, 1> numbers = {1};
  try {
    unknown.Evaluate()(numbers);
    FAIL() << "no error";
  } catch (const InvalidOperationError& e) {
    EXPECT_EQ(e.Name(), "InvalidFunctionName");
    // The name is reported in lower case, "foo" for "Foo", because the expression stores the
    // folded text.
    EXPECT_EQ(std::string(e.what()), FormatMessage(MessageName::InvalidFunctionName, "foo"));
    EXPECT_NE(std::string(e.what()).find("foo"), std::string::npos);
  }
}

}  // namespace
}  // namespace expressions
