#pragma once

#include "expressions/convert_expression.h"
#include "expressions/function_expression.h"
#include "expressions/operator_expression.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace expressions {

/// The operator, function and conversion objects of one evaluator, made on first use of their
/// symbol and then reused; symbols compare ignoring ASCII case. Objects live as long as the cache.
class ExpressionCache {
 public:
  ExpressionCache();

  const OperatorExpression& Operator(MathOperators op);
  /// `index` is a position in FunctionExpression::mathFunctions.
  const FunctionExpression& Function(std::size_t index);
  /// The conversion for a table entry; `text` is kept as its text form when it is made.
  const ConvertExpression& Conversion(const ConversionEntry& entry, std::string_view text);

  /// The object for any symbol text: an operator symbol, a function name or a conversion key.
  /// Throws ParseException (InvalidSymbolOnStack followed by the text) for anything else.
  const IExpression& ForSymbol(std::string_view symbol);

 private:
  std::array<std::unique_ptr<OperatorExpression>, OperatorExpression::operatorSymbols.size()> operators;
  std::array<std::unique_ptr<FunctionExpression>, FunctionExpression::mathFunctions.size()> functions;
  std::vector<std::unique_ptr<ConvertExpression>> conversions;  // indexed by ConversionEntry::index
};

}  // namespace expressions
