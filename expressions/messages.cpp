/*
 * Keeps one table of identifiers and English texts and builds full messages from it. The rows must
 * follow the order of the MessageName enum, since a lookup casts the name to an index.
 */
#include "expressions/messages.h"

#include <array>

namespace expressions {
namespace {

struct MessageEntry {
  std::string_view name;
  std::string_view text;
};

// Indexed by MessageName.
constexpr std::array<MessageEntry, kMessageNameCount> kMessages = {{
    {"InvalidCharacterEncountered", "Invalid character encountered: "},
    {"InvalidConvertionExpression", "Invalid conversion expression: "},
    {"InvalidFunctionName", "Invalid function name: {0}"},
    {"InvalidLengthOfArray", "The array does not hold as many values as the expression takes."},
    {"InvalidNumberFormat", "Invalid number format: "},
    {"InvalidOperator", "Invalid operator: "},
    {"InvalidSymbolOnStack", "Invalid symbol on the stack: "},
    {"InvalidVariableEncountered", "Invalid variable encountered: "},
    {"NotEnoughNumbers", "Not enough numbers for: "},
    {"UnbalancedParentheses", "Unbalanced parentheses."},
}};

// at() checks the index, so a value cast from outside the enum throws std::out_of_range.
const MessageEntry& Entry(MessageName name) { return kMessages.at(static_cast<std::size_t>(name)); }

}  // namespace

std::string_view MessageNameText(MessageName name) { return Entry(name).name; }

std::string_view MessageText(MessageName name) { return Entry(name).text; }

std::string FormatMessage(MessageName name, std::string_view offending) {
  const std::string_view text = MessageText(name);
  std::string message(text);
  if (name == MessageName::InvalidFunctionName) {
    const std::size_t at = message.find("{0}");
    // The 3 is the length of "{0}"; with "foo" as the offending text the result is "Invalid
    // function name: foo".
    if (at != std::string::npos) return message.replace(at, 3, offending);
  }
  // Texts that expect a suffix already end in a colon and a space, so nothing is put in between.
  message.append(offending);
  return message;
}

}  // namespace expressions
