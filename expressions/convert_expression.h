#pragma once

#include "expressions/conversion_table.h"
#include "expressions/convertion_map.h"
#include "expressions/expression_base.h"

#include <string>
#include <string_view>

namespace expressions {

/// A bracketed unit conversion such as "[in->ft]": takes one value, yields it in the other unit.
class ConvertExpression final : public ExpressionBase {
 public:
  /// Throws ArgumentError (InvalidConvertionExpression followed by the text, "expression") when the
  /// text is no conversion key.
  explicit ConvertExpression(std::string_view text);
  /// For a key already looked up; `text` is how it was written.
  ConvertExpression(const ConversionEntry& entry, std::string_view text);

  int ArgumentCount() const override { return 1; }
  /// The key text as it was written when this expression was made.
  std::string Text() const override { return expression; }
  const ConvertionMap& Current() const { return current; }

  /// Converts one value with the kind's converter; errors as TimeConverter for time keys.
  double Convert(double value) const;

  /// A present text that begins with "[" and is a conversion key (ASCII case ignored).
  static bool IsConvertExpression(std::string_view text);

 private:
  std::string expression;
  ConvertionMap current;
};

}  // namespace expressions
