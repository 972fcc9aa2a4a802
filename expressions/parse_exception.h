#pragma once

#include "expressions/expression_errors.h"
#include "expressions/messages.h"

#include <string>
#include <string_view>

namespace expressions {

/// Malformed expression text. The message is the looked-up text with the offending part appended.
class ParseException : public ExpressionError {
 public:
  ParseException(MessageName message, std::string_view offendingText);
  MessageName Message() const noexcept { return messageName; }
  /// The part of the text the message is about ("x", "Add", "[in->ft"); empty for some messages.
  const std::string& Offending() const noexcept { return offending; }

 private:
  MessageName messageName;
  std::string offending;
};

}  // namespace expressions
