/*
 * Keeps one slot for each operator, function and conversion, and fills a slot when it is first
 * asked for. ForSymbol works out which of the three a text is and passes its position to the
 * matching method.
 */
#include "expressions/expression_cache.h"

#include "expressions/parse_exception.h"

#include <algorithm>

namespace expressions {

ExpressionCache::ExpressionCache() : conversions(ConversionTable::Instance().Entries().size()) {}

const OperatorExpression& ExpressionCache::Operator(MathOperators op) {
  auto& slot = operators.at(static_cast<std::size_t>(op));
  if (!slot) {
    const char symbol = OperatorExpression::operatorSymbols.at(static_cast<std::size_t>(op));
    // The length is given explicitly because a single char has no terminating zero.
    slot = std::make_unique<OperatorExpression>(std::string_view(&symbol, 1));
  }
  return *slot;
}

const FunctionExpression& ExpressionCache::Function(std::size_t index) {
  auto& slot = functions.at(index);
  if (!slot) slot = std::make_unique<FunctionExpression>(FunctionExpression::mathFunctions[index]);
  return *slot;
}

const ConvertExpression& ExpressionCache::Conversion(const ConversionEntry& entry, std::string_view text) {
  auto& slot = conversions.at(entry.index);
  // Only the first spelling is kept: once made from "[IN->FT]", the same object also answers
  // "[in->ft]".
  if (!slot) slot = std::make_unique<ConvertExpression>(entry, text);
  return *slot;
}

const IExpression& ExpressionCache::ForSymbol(std::string_view symbol) {
  if (OperatorExpression::IsSymbol(symbol)) {
    const auto& symbols = OperatorExpression::operatorSymbols;
    // The position is used as the enum value, so operatorSymbols must follow the order of
    // MathOperators.
    const auto position = std::find(symbols.begin(), symbols.end(), symbol[0]) - symbols.begin();
    return Operator(static_cast<MathOperators>(position));
  }
  if (const int index = FunctionExpression::IndexOf(symbol); index >= 0) {
    return Function(static_cast<std::size_t>(index));
  }
  if (ConvertExpression::IsConvertExpression(symbol)) {
    // IsConvertExpression has just found this key, so Find cannot return null here.
    return Conversion(*ConversionTable::Instance().Find(symbol), symbol);
  }
  throw ParseException(MessageName::InvalidSymbolOnStack, symbol);
}

}  // namespace expressions
