#include "expressions/math_evaluator.h"

#include "expressions/expression_errors.h"
#include "expressions/operator_expression.h"
#include "expressions/parse_exception.h"
#include "tests/expressions/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace expressions {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

struct ValueRow {
  std::string text;
  double expected;
};

void ExpectValues(MathEvaluator& evaluator, const std::vector<ValueRow>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    double result = 0;
    ASSERT_NO_THROW(result = evaluator.Evaluate(row.text));
    EXPECT_TRUE(SameDouble(result, row.expected)) << result << " expected " << row.expected;
  }
}

TEST(MathEvaluator, KeepsPrecedenceAndLeftAssociation) {
  MathEvaluator evaluator;
  ExpectValues(evaluator, {
                              {"2+3*4", 14},
                              {"(2+3)*4", 20},
                              {"10-4-3", 3},
                              {"8/4/2", 1},
                              {"7%3", 1},
                              {"-7%3", -1},
                              {"7%-3", 1},
                              {"2^3^2", 64},  // left to right
                              {"2+3^2", 25},  // "^" binds no tighter than "+"
                              {"2-3^2", 1},
                              {"2*3^2", 36},
                              {"2^3*2", 64},
                              {"2*3%4", 2},
                              {"sqrt 16+9", 13},  // a function yields to "+" ...
                              {"sqrt 16*4", 8},   // ... but not to "*"
                              {"sqrt(16)*4", 16},
                          });
}

TEST(MathEvaluator, ReadsSignsNumbersAndBlanks) {
  MathEvaluator evaluator;
  ExpectValues(evaluator, {
                              {"-3+5", 2},
                              {"2*-3", -6},
                              {"2--3", 5},
                              {"(-3)", -3},
                              {"-3-2", -5},
                              {"2 - 3", -1},
                              {"2 -3", -1},  // the sign test looks past blanks
                              {"(2)-3", -1},
                              {"12[in->ft]-1", 0},
                              {"-0", -0.0},
                              {".5*2", 1},
                              {"5.*2", 10},
                              {"0.1+0.2", 0.30000000000000004},
                              {"123456789012345678901234567890", 1.2345678901234568e29},
                              {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
                              {"2e3", 3},  // no exponents: "e" is a variable and the last value wins
                              {"2(3)", 3},
                              {"2 3", 3},
                              {"\t2\n+\r3 ", 5},
                              {"2\u00a0+\u30003", 5},
                              {"1/0", kInf},
                              {"-1/0", -kInf},
                              {"0/0", kNaN},
                              {"5%0", kNaN},
                          });
}

TEST(MathEvaluator, ReadsVariablesFunctionsAndConversions) {
  MathEvaluator evaluator;
  ExpectValues(evaluator, {
                              {"pi", kPi},
                              {"PI", kPi},
                              {"E", 2.718281828459045},
                              {"sqrt(16)", 4},
                              {"SQRT 16", 4},
                              {"sin(0)+1", 1},
                              {"log10(1000)", 3},
                              {"LOG10 100", 2},
                              {"log100", std::log(100.0)},  // "log100" is no function: log of 100
                              {"ceiling(1.2)+floor(1.8)", 3},
                              {"12[in->ft]", 1},
                              {"1+12[in->ft]", 2},
                              {"2*12[in->ft]", 2},
                              {"12 [ IN -> FT ]", 1},
                          });
}

// Literal operands are computed while parsing and an operator with a literal or variable right
// operand is one step; every shape must give the bits that plain arithmetic gives.
TEST(MathEvaluator, GivesTheSameBitsForLiteralAndVariableOperands) {
  MathEvaluator evaluator;
  evaluator.Variables().Set("a", 7.5);
  evaluator.Variables().Set("b", 2.25);
  const std::vector<std::string> lefts = {"7.5", "a", "(a+0)", "abs(a)"};
  const std::vector<std::string> rights = {"2.25", "b", "(b+0)", "abs(b)"};
  for (const char symbol : OperatorExpression::operatorSymbols) {
    const double expected = OperatorExpression::Apply(OperatorExpression(std::string(1, symbol)).Operator(), 7.5, 2.25);
    for (const auto& left : lefts) {
      for (const auto& right : rights) {
        const std::string text = left + symbol + right;
        SCOPED_TRACE(text);
        EXPECT_TRUE(SameDouble(evaluator.Evaluate(text), expected));
      }
    }
  }
  EXPECT_TRUE(SameDouble(evaluator.Evaluate("b[in->ft]"), evaluator.Evaluate("2.25[in->ft]")));

  // A product with a literal and then a literal added or taken away is one step, still rounded
  // twice: 0.1 * 10 rounds to exactly 1, where a fused multiply-add would leave 2^-54.
  evaluator.Variables().Set("t", 0.1);
  const auto apply = [](char symbol, double x, double y) {
    return OperatorExpression::Apply(OperatorExpression(std::string(1, symbol)).Operator(), x, y);
  };
  const double tenth = apply('*', 0.1, 10);
  const struct {
    const char* text;
    double expected;
  } fused[] = {
      {"t*10-1", apply('-', tenth, 1)},
      {"t*10+-1", apply('+', tenth, -1)},
      {"(t*10)-(0/0)", apply('-', tenth, kNaN)},
      {"t*10+3*4", apply('+', tenth, 12)},
      {"t*10*10-1", apply('-', apply('*', tenth, 10), 1)},
      {"1-t*10", apply('-', 1, tenth)},
      {"t*10-1-1", apply('-', apply('-', tenth, 1), 1)},
      {"a*b-1", apply('-', apply('*', 7.5, 2.25), 1)},
  };
  for (const auto& row : fused) {
    SCOPED_TRACE(row.text);
    EXPECT_TRUE(SameDouble(evaluator.Evaluate(row.text), row.expected));
    EXPECT_TRUE(SameDouble(evaluator.Evaluate(row.text), row.expected));  // the cached program
  }
  EXPECT_TRUE(SameDouble(evaluator.Evaluate("sqrt(b)*a"), evaluator.Evaluate("sqrt(2.25)*7.5")));

  // A variable with one + - or * of a literal runs as one multiply-add; zeros keep their signs,
  // and infinities and NaN come out as plain arithmetic gives them.
  for (const double z : {-0.0, 0.0, kInf, -kInf, kNaN, 1e308}) {
    evaluator.Variables().Set("z", z);
    const struct {
      const char* text;
      double expected;
    } linear[] = {
        {"z", z},
        {"z+0", apply('+', z, 0)},
        {"z-0", apply('-', z, 0)},
        {"z*3", apply('*', z, 3)},
        {"z*-1", apply('*', z, -1)},
        {"z*3+0", apply('+', apply('*', z, 3), 0)},
        {"z*3-0", apply('-', apply('*', z, 3), 0)},
    };
    for (const auto& row : linear) {
      SCOPED_TRACE(std::string(row.text) + " with z = " + std::to_string(z));
      EXPECT_TRUE(SameDouble(evaluator.Evaluate(row.text), row.expected));
      EXPECT_TRUE(SameDouble(evaluator.Evaluate(row.text), row.expected));  // the cached program
    }
  }
}

struct FailureRow {
  std::string text;
  std::string name;
  std::string offending;  // checked for ParseException rows only
  bool isParseException = true;
};

TEST(MathEvaluator, RaisesEachFailureWithItsName) {
  const std::vector<FailureRow> rows = {
      {"- 3", "InvalidNumberFormat", "-"},
      {"1.2.3", "InvalidNumberFormat", "1.2.3"},
      {".", "InvalidNumberFormat", "."},
      {"-(3)", "InvalidNumberFormat", "-"},
      {"-pi", "InvalidNumberFormat", "-"},
      {"x+1", "InvalidVariableEncountered", "x"},
      {"2*Foo", "InvalidVariableEncountered", "Foo"},
      {"2+ x", "InvalidVariableEncountered", "x"},  // parsing fails before calculating
      {"2+", "NotEnoughNumbers", "Add"},
      {"+", "NotEnoughNumbers", "Add"},
      {"7-", "NotEnoughNumbers", "Subtract"},
      {"3*", "NotEnoughNumbers", "Multiple"},
      {"4/", "NotEnoughNumbers", "Divide"},
      {"5%", "NotEnoughNumbers", "Modulo"},
      {"6^", "NotEnoughNumbers", "Power"},
      {"sqrt()", "NotEnoughNumbers", "sqrt"},
      {"SQRT", "NotEnoughNumbers", "sqrt"},
      {"[in->ft]", "NotEnoughNumbers", "[in->ft]"},
      {"(2+3", "UnbalancedParentheses", ""},
      {"2+3)", "UnbalancedParentheses", ""},
      {")", "UnbalancedParentheses", ""},
      {"2 # 3", "InvalidCharacterEncountered", "#"},
      {"2+\xC3\xA9", "InvalidCharacterEncountered", "\xC3\xA9"},
      {"2+\xFF", "InvalidCharacterEncountered", "\xEF\xBF\xBD"},
      {"1.5]", "InvalidCharacterEncountered", "]"},
      {"3[in->ft]]", "InvalidCharacterEncountered", "]"},
      {"3[m->m]", "InvalidConvertionExpression", "[m->m]"},
      {"3[in->ft", "InvalidConvertionExpression", "[in->ft"},
      {"3[ in -> xx ]", "InvalidConvertionExpression", "[in->xx]"},
      {"3[m/s->kph]", "InvalidConvertionExpression", "[m"},  // the reader stops at "/"
      {"", "ArgumentNull", "", false},
      {"   ", "InvalidOperation", "", false},
      {"()", "InvalidOperation", "", false},
      {"(0/0)[ms->sec]", "Argument", "", false},
      {"(0/0)[ms->sec]+", "Argument", "", false},  // runs up to the operator that lacks a value
      {"(10^300)[wk->d]", "Overflow", "", false},
      {"(1/0)[sec->ms]", "Overflow", "", false},
  };
  MathEvaluator evaluator;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      evaluator.Evaluate(row.text);
      ADD_FAILURE() << "no error";
    } catch (const ParseException& e) {
      EXPECT_TRUE(row.isParseException);
      EXPECT_EQ(e.Name(), row.name);
      EXPECT_EQ(e.Offending(), row.offending);
      EXPECT_EQ(std::string(e.what()), std::string(MessageText(e.Message())) + row.offending);
    } catch (const ExpressionError& e) {
      EXPECT_FALSE(row.isParseException);
      EXPECT_EQ(e.Name(), row.name);
    }
  }
}

TEST(MathEvaluator, AnswerHoldsTheLastSuccessfulResult) {
  MathEvaluator evaluator;
  EXPECT_EQ(evaluator.Evaluate("answer"), 0);
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
  EXPECT_THROW(evaluator.Evaluate("2+"), ParseException);
  EXPECT_THROW(evaluator.Evaluate("(0/0)[ms->sec]"), ArgumentError);
  EXPECT_THROW(evaluator.Evaluate("()"), InvalidOperationError);
  EXPECT_EQ(evaluator.Evaluate("ANSWER*2"), 10);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 10);
}

// The same text evaluated again reuses its parsed form; results and errors must not change.
class RepeatedText : public ::testing::Test {
 protected:
  MathEvaluator evaluator;
};

TEST_F(RepeatedText, FollowsVariableValues) {
  EXPECT_EQ(evaluator.Evaluate("answer+1"), 1);
  EXPECT_EQ(evaluator.Evaluate("answer+1"), 2);
  EXPECT_EQ(evaluator.Evaluate("pi*2"), 2 * kPi);
  evaluator.Variables().Set("pi", 3);
  EXPECT_EQ(evaluator.Evaluate("pi*2"), 6);
}

TEST_F(RepeatedText, StoresTheAnswerOfAConstantText) {
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
  evaluator.Variables().Set("answer", 0);
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 5);
}

// A repeated text runs its cached program and stores into a cached "answer" slot; each row
// changes something between two evaluations that the cache must notice.
TEST_F(RepeatedText, NeverGivesOrStoresAStaleValue) {
  std::string text = "answer*2+1";
  EXPECT_EQ(evaluator.Evaluate(text), 1);
  EXPECT_EQ(evaluator.Evaluate(text), 3);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 3);

  evaluator.Variables().Set("answer", 10);  // a new value in the same slot
  EXPECT_EQ(evaluator.Evaluate(text), 21);

  text[7] = '3';  // the same buffer and length, other text
  EXPECT_EQ(evaluator.Evaluate(text), 64);

  // "answer" removed and added back lives in another slot; the old one must not be written.
  EXPECT_TRUE(evaluator.Variables().Remove("answer"));
  EXPECT_THROW(evaluator.Evaluate(text), ParseException);
  evaluator.Variables().Set("answer", 1);
  EXPECT_EQ(evaluator.Evaluate(text), 4);
  EXPECT_EQ(evaluator.Evaluate(text), 13);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 13);

  // A constant text re-creates "answer" after it was removed, and keeps storing into it.
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
  EXPECT_TRUE(evaluator.Variables().Remove("answer"));
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 5);
  evaluator.Variables().Set("answer", 0);
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 5);

  // An unrelated variable added in between makes the text be read again, with the same result.
  EXPECT_EQ(evaluator.Evaluate("answer+pi"), 5 + kPi);
  evaluator.Variables().Set("other", 1);
  EXPECT_EQ(evaluator.Evaluate("answer+pi"), 5 + kPi + kPi);

  evaluator.Dispose();
  EXPECT_EQ(evaluator.Evaluate("answer+pi"), 5 + 3 * kPi);
}

// A run that fails after parsing leaves the text cached but not bound: the next call runs it
// again, and a later success binds it.
TEST_F(RepeatedText, BindsOnlyAfterASuccessfulRun) {
  evaluator.Variables().Set("ms", std::nan(""));
  EXPECT_THROW(evaluator.Evaluate("(ms)[ms->sec]"), ArgumentError);
  EXPECT_THROW(evaluator.Evaluate("(ms)[ms->sec]"), ArgumentError);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 0);
  evaluator.Variables().Set("ms", 1500);
  EXPECT_EQ(evaluator.Evaluate("(ms)[ms->sec]"), 1.5);
  evaluator.Variables().Set("ms", 500);
  EXPECT_EQ(evaluator.Evaluate("(ms)[ms->sec]"), 0.5);
  EXPECT_EQ(*evaluator.Variables().Find("answer"), 0.5);
}

TEST_F(RepeatedText, ReadsNamesAgainWhenVariablesAreAddedOrRemoved) {
  EXPECT_THROW(evaluator.Evaluate("x+1"), ParseException);
  evaluator.Variables().Set("X", 2);
  EXPECT_EQ(evaluator.Evaluate("x+1"), 3);
  evaluator.Variables().Set("x", 5);
  EXPECT_EQ(evaluator.Evaluate("x+1"), 6);
  EXPECT_TRUE(evaluator.Variables().Remove("x"));
  EXPECT_THROW(evaluator.Evaluate("x+1"), ParseException);

  // Variables are looked up before functions: "cos" then reads as a value, "(0)" as another.
  EXPECT_EQ(evaluator.Evaluate("cos(0)"), 1);
  evaluator.Variables().Set("cos", 10);
  EXPECT_EQ(evaluator.Evaluate("cos(0)"), 0);
}

TEST_F(RepeatedText, RepeatsItsErrors) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(evaluator.Evaluate("2+"), ParseException);
    EXPECT_THROW(evaluator.Evaluate("(0/0)[ms->sec]"), ArgumentError);
    EXPECT_THROW(evaluator.Evaluate("(0/0)[ms->sec]+"), ArgumentError);
    EXPECT_THROW(evaluator.Evaluate("()"), InvalidOperationError);
  }
  evaluator.Dispose();
  EXPECT_THROW(evaluator.Evaluate("2+"), ParseException);
  EXPECT_EQ(evaluator.Evaluate("2+3"), 5);
}

TEST(MathEvaluator, ReadsNumbersInTheGivenLocale) {
  MathEvaluator evaluator(NumberLocale{',', '~'});
  ExpectValues(evaluator, {{"1,5*2", 3}, {"~3+5", 2}, {"2*~3", -6}, {"2-3", -1}});
  const std::vector<FailureRow> rows = {
      {"1.5", "InvalidCharacterEncountered", "."},
      {"1,2,3", "InvalidNumberFormat", "1,2,3"},
      {"-3", "NotEnoughNumbers", "Subtract"},  // "-" is only the operator here
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      evaluator.Evaluate(row.text);
      ADD_FAILURE() << "no error";
    } catch (const ParseException& e) {
      EXPECT_EQ(e.Name(), row.name);
      EXPECT_EQ(e.Offending(), row.offending);
    }
  }
}

}  // namespace
}  // namespace expressions
