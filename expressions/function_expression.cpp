/*
 * Maps a function name to a plain function pointer and wraps it as a one-argument queue element.
 * The constructor looks the name up once, and the evaluate lambda then calls the stored pointer.
 * The position found in mathFunctions also indexes kImplementations, so a new function must go at
 * the same place in both arrays.
 */
#include "expressions/function_expression.h"

#include "expressions/character_classes.h"
#include "expressions/expression_errors.h"

#include <algorithm>
#include <cmath>

namespace expressions {
namespace {

// Same order as mathFunctions.
constexpr std::array<FunctionExpression::Function, 16> kImplementations = {
    [](double x) { return std::fabs(x); },  [](double x) { return std::acos(x); },
    [](double x) { return std::asin(x); },  [](double x) { return std::atan(x); },
    [](double x) { return std::ceil(x); },  [](double x) { return std::cos(x); },
    [](double x) { return std::cosh(x); },  [](double x) { return std::exp(x); },
    [](double x) { return std::floor(x); }, [](double x) { return std::log(x); },
    [](double x) { return std::log10(x); }, [](double x) { return std::sin(x); },
    [](double x) { return std::sinh(x); },  [](double x) { return std::sqrt(x); },
    [](double x) { return std::tan(x); },   [](double x) { return std::tanh(x); },
};

constexpr bool IsSortedNames() {
  for (std::size_t i = 1; i < FunctionExpression::mathFunctions.size(); ++i) {
    // The comparison is strict, so a repeated name fails the build as well as one out of order.
    if (!(FunctionExpression::mathFunctions[i - 1] < FunctionExpression::mathFunctions[i])) return false;
  }
  return true;
}
static_assert(IsSortedNames(), "the binary search needs the names in order");

}  // namespace

FunctionExpression::FunctionExpression(std::string_view functionName) : name(ToLowerCopy(functionName)) {
  const int index = IndexOf(name);
  // An unknown name gives -1, which must not index the table; the null pointer defers the failure
  // to evaluation.
  function = index >= 0 ? kImplementations[static_cast<std::size_t>(index)] : nullptr;
  SetEvaluate([this](std::span<const double> numbers) {
    Validate(numbers);
    if (function == nullptr) throw InvalidOperationError(MessageName::InvalidFunctionName, name);
    return function(numbers[0]);
  });
}

int FunctionExpression::IndexOf(std::string_view functionName) {
  const auto it = std::lower_bound(mathFunctions.begin(), mathFunctions.end(), functionName,
                                   [](std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) < 0; });
  // lower_bound yields the first name not below the one asked for, so a miss can still land on a
  // name: "sqr" stops at "sqrt" and is rejected here, while "SQRT" gives 13.
  if (it == mathFunctions.end() || CompareIgnoreCase(*it, functionName) != 0) return -1;
  return static_cast<int>(it - mathFunctions.begin());
}

std::vector<std::string> FunctionExpression::GetFunctionNames() {
  return std::vector<std::string>(mathFunctions.begin(), mathFunctions.end());
}

}  // namespace expressions
