/*
 * Builds the evaluator's errors, each with a name that code can test and a message for people.
 * Errors made from a MessageName derive both from it, while the others carry a kind name and a
 * text of their own.
 */
#include "expressions/expression_errors.h"

#include <utility>

namespace expressions {

ExpressionError::ExpressionError(std::string errorName, const std::string& message)
    : std::runtime_error(message), name(std::move(errorName)) {}

ArgumentError::ArgumentError(MessageName message, std::string_view offending, std::string parameter)
    : ExpressionError(std::string(MessageNameText(message)), FormatMessage(message, offending)),
      paramName(std::move(parameter)) {}

ArgumentError::ArgumentError(std::string kind, const std::string& message, std::string parameter)
    : ExpressionError(std::move(kind), message), paramName(std::move(parameter)) {}

// `parameter` is needed twice and so is copied, not moved: the order in which arguments are
// evaluated is unspecified, and a move could empty it before the message is built.
ArgumentNullError::ArgumentNullError(std::string parameter)
    : ArgumentError("ArgumentNull", "Value cannot be missing or empty: " + parameter, parameter) {}

ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string parameter)
    : ArgumentError("ArgumentOutOfRange", "Value is outside the allowed range: " + parameter, parameter) {}

InvalidOperationError::InvalidOperationError(const std::string& message)
    : ExpressionError("InvalidOperation", message) {}

InvalidOperationError::InvalidOperationError(MessageName message, std::string_view offending)
    : ExpressionError(std::string(MessageNameText(message)), FormatMessage(message, offending)) {}

ArithmeticOverflowError::ArithmeticOverflowError(const std::string& message) : ExpressionError("Overflow", message) {}

}  // namespace expressions
