#pragma once

#include "expressions/expression_base.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace expressions {

/// A one-argument function such as "sqrt"; angles in radians.
class FunctionExpression final : public ExpressionBase {
 public:
  using Function = double (*)(double);

  /// The known names, sorted for a case-insensitive binary search.
  static constexpr std::array<std::string_view, 16> mathFunctions = {"abs",  "acos", "asin",  "atan", "ceiling", "cos",
                                                                     "cosh", "exp",  "floor", "log",  "log10",   "sin",
                                                                     "sinh", "sqrt", "tan",   "tanh"};

  /// Stores the name lower-cased. A name outside mathFunctions is accepted here and fails when
  /// evaluated (InvalidOperationError with InvalidFunctionName).
  explicit FunctionExpression(std::string_view name);

  int ArgumentCount() const override { return 1; }
  /// The lower-cased name.
  std::string Text() const override { return name; }
  /// The implementation, nullptr for an unknown name.
  Function Resolved() const { return function; }

  /// Position of the name in mathFunctions ignoring ASCII case, or -1.
  static int IndexOf(std::string_view name);
  static bool IsFunction(std::string_view name) { return IndexOf(name) >= 0; }
  /// A copy of mathFunctions.
  static std::vector<std::string> GetFunctionNames();

 private:
  std::string name;
  Function function;
};

}  // namespace expressions
