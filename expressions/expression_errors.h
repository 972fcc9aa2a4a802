#pragma once

#include "expressions/messages.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace expressions {

/// Base of every error the evaluator raises; catch this to guard an evaluation.
class ExpressionError : public std::runtime_error {
 public:
  ExpressionError(std::string errorName, const std::string& message);
  /// The message name ("NotEnoughNumbers") or, for errors without one, the error kind
  /// ("ArgumentNull", "Argument", "ArgumentOutOfRange", "InvalidOperation", "Overflow").
  const std::string& Name() const noexcept { return name; }

 private:
  std::string name;
};

/// A call got an argument it cannot use; `ParamName` names the parameter.
class ArgumentError : public ExpressionError {
 public:
  /// Message looked up by name, with `offending` appended.
  ArgumentError(MessageName message, std::string_view offending, std::string parameter);
  ArgumentError(std::string kind, const std::string& message, std::string parameter);
  const std::string& ParamName() const noexcept { return paramName; }

 private:
  std::string paramName;
};

/// A required argument is missing or empty.
class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string parameter);
};

/// A unit number or kind outside its enumeration.
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  explicit ArgumentOutOfRangeError(std::string parameter);
};

/// The evaluation cannot go on: nothing left to return, or a function with no implementation.
class InvalidOperationError : public ExpressionError {
 public:
  explicit InvalidOperationError(const std::string& message);
  /// Message looked up by name and formatted with `offending`; Name() is the message name.
  InvalidOperationError(MessageName message, std::string_view offending);
};

/// A value does not fit the integer range a conversion needs (time durations).
class ArithmeticOverflowError : public ExpressionError {
 public:
  explicit ArithmeticOverflowError(const std::string& message);
};

}  // namespace expressions
