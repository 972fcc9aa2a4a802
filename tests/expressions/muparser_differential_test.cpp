/*
 * Compares MathEvaluator with muParser on random expressions, bit for bit. A small recursive
 * generator writes each text by the grammar sum, product, factor, so that it is well formed by
 * construction. Both evaluators get the same three variables, then each text goes through both and
 * the results are compared with SameDouble. An error from either side counts as a mismatch, just
 * like a differing result.
 */
#include "expressions/expression_errors.h"
#include "expressions/math_evaluator.h"
#include "tests/expressions/test_support.h"

#include <gtest/gtest.h>
#include <muParser.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace expressions {
namespace {

// Random text in the part of the language where this evaluator and muparser mean the same:
// numbers (a minus sign only directly before digits), variables, + - * /, parentheses and the
// functions both know. No "^" (muparser binds it tighter) and no "%".
class SharedSubsetGenerator {
 public:
  static constexpr std::array<std::string_view, 3> kVariables = {"va", "vb", "vc"};

  explicit SharedSubsetGenerator(std::uint64_t seed) : random(seed) {}

  // Starts at depth 2, so parentheses and function calls nest at most two deep. The buffer is
  // reused between calls, and the caller gets a copy.
  std::string Next() {
    text.clear();
    Sum(2);
    return text;
  }

 private:
  static constexpr std::array<std::string_view, 14> kFunctions = {
      "abs", "acos", "asin", "atan", "cos", "cosh", "exp", "log", "log10", "sin", "sinh", "sqrt", "tan", "tanh"};

  // Gives 0 to count - 1, so count must be at least 1: the distribution needs a range that is not
  // empty.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  bool Chance(int percent) { return Pick(100) < percent; }
  void Blank() {
    if (Chance(15)) text.push_back(' ');
  }

  // Writes one to three products, as Pick(3) adds 0, 1 or 2 more. Depth is passed on unchanged
  // here and drops only inside parentheses or a function call.
  void Sum(int depth) {
    Product(depth);
    for (int n = Pick(3); n > 0; --n) {
      Blank();
      text.push_back(Chance(50) ? '+' : '-');
      Blank();
      Product(depth);
    }
  }

  void Product(int depth) {
    Factor(depth);
    for (int n = Pick(3); n > 0; --n) {
      Blank();
      text.push_back(Chance(50) ? '*' : '/');
      Blank();
      Factor(depth);
    }
  }

  void Factor(int depth) {
    // At depth 0 only choices 0 to 5 remain, a number or a variable, which ends the recursion.
    // Above that, out of ten choices, five give a number, one a variable, two parentheses and two
    // a function.
    const int choice = depth > 0 ? Pick(10) : Pick(6);
    if (choice < 5) {
      Number();
    } else if (choice < 6) {
      text.append(kVariables[static_cast<std::size_t>(Pick(static_cast<int>(kVariables.size())))]);
    } else if (choice < 8) {
      text.push_back('(');
      Blank();
      Sum(depth - 1);
      Blank();
      text.push_back(')');
    } else {
      text.append(kFunctions[static_cast<std::size_t>(Pick(static_cast<int>(kFunctions.size())))]);
      // The argument is put in parentheses because a bare function name here takes in a following
      // product: "sqrt 16*4" is 8, but "sqrt(16)*4" is 16.
      text.push_back('(');
      Sum(depth - 1);
      text.push_back(')');
    }
  }

  void Digits(int count) {
    for (int i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + Pick(10)));
  }

  void Number() {
    // The sign belongs to the number, so after an operator texts such as "2--3" or "2*-3" arise.
    if (Chance(20)) text.push_back('-');
    switch (Pick(5)) {
      case 0: Digits(1); break;
      case 1: Digits(1 + Pick(4)); break;
      case 2:
        Digits(1 + Pick(3));
        text.push_back('.');
        Digits(1 + Pick(4));
        break;
      case 3:
        text.push_back('.');
        Digits(1 + Pick(3));
        break;
      default:
        // Up to 20 digits before the point and 19 after it exceed what a double can hold, so the
        // rounding of literals is compared too. Pick(20) may give 0, which leaves a number ending
        // in its point, such as "12.".
        Digits(1 + Pick(20));
        if (Chance(50)) {
          text.push_back('.');
          Digits(Pick(20));
        }
        break;
    }
  }

  std::mt19937_64 random;
  std::string text;
};

TEST(MuparserDifferential, AgreesBitForBitOnTheSharedSubset) {
  constexpr int kCases = 5000;
  SharedSubsetGenerator generator(20240601);
  // Values that keep every operation inexact, so that a wrong order of operations shows.
  std::array<double, 3> values = {0.1, -2.5, 3.0000000000000004};
  MathEvaluator evaluator;
  mu::Parser peer;
  // Its optimizer regroups literals around variables (v*a*b as v*(a*b)), which changes bits.
  peer.EnableOptimizer(false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string name(SharedSubsetGenerator::kVariables[i]);
    evaluator.Variables().Set(name, values[i]);
    // muParser keeps the address, not the value, so the array must outlive the parser. It is
    // declared first and therefore destroyed last.
    peer.DefineVar(name, &values[i]);
  }
  int mismatches = 0;
  // Stops after ten mismatches, so that one systematic difference does not flood the log with
  // thousands of texts.
  for (int i = 0; i < kCases && mismatches < 10; ++i) {
    const std::string text = generator.Next();
    SCOPED_TRACE(text);
    double ours = 0;
    double theirs = 0;
    try {
      ours = evaluator.Evaluate(text);
    } catch (const ExpressionError& e) {
      ADD_FAILURE() << "evaluator failed: " << e.what();
      ++mismatches;
      continue;
    }
    try {
      peer.SetExpr(text);
      theirs = peer.Eval();
    } catch (const mu::Parser::exception_type& e) {
      ADD_FAILURE() << "muparser failed: " << e.GetMsg();
      ++mismatches;
      continue;
    }
    // Arguments outside a function's domain, such as the log of a negative number, are common
    // here. SameDouble accepts NaN on both sides, whatever its sign or payload.
    if (!SameDouble(ours, theirs)) {
      ADD_FAILURE() << "evaluator " << ours << ", muparser " << theirs;
      ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace expressions
