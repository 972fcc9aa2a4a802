/*
 * Builds the base error from the message's name and formatted text, and copies the offending part
 * so that it outlives the view.
 */
#include "expressions/parse_exception.h"

namespace expressions {

ParseException::ParseException(MessageName message, std::string_view offendingText)
    : ExpressionError(std::string(MessageNameText(message)), FormatMessage(message, offendingText)),
      messageName(message),
      offending(offendingText) {}

}  // namespace expressions
