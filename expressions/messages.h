#pragma once

#include <string>
#include <string_view>

namespace expressions {

/// Names of the failure messages. Tools and logs match on the name; the text is for people.
enum class MessageName {
  InvalidCharacterEncountered,
  InvalidConvertionExpression,
  InvalidFunctionName,
  InvalidLengthOfArray,
  InvalidNumberFormat,
  InvalidOperator,
  InvalidSymbolOnStack,
  InvalidVariableEncountered,
  NotEnoughNumbers,
  UnbalancedParentheses,
};

inline constexpr int kMessageNameCount = 10;

/// The name as an identifier, e.g. "NotEnoughNumbers".
std::string_view MessageNameText(MessageName name);

/// The English text looked up for a name. Offending text is appended to it with no separator;
/// only InvalidFunctionName is a format text, with one "{0}" for the function name.
std::string_view MessageText(MessageName name);

/// The full message: the text followed by `offending`, or with `offending` in place of "{0}".
std::string FormatMessage(MessageName name, std::string_view offending);

}  // namespace expressions
