#pragma once

#include "expressions/number_locale.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace expressions {

class ExpressionCache;
class PostfixProgram;
class VariableDictionary;

/// Reads one line of arithmetic text left to right into postfix order with a symbol stack.
/// "*", "/" and "%" bind tighter than everything else on the stack ("+", "-", "^" and function
/// names), and equal strengths associate to the left, so 2^3^2 is 64 and 2+3^2 is 25.
class ExpressionParser {
 public:
  explicit ExpressionParser(NumberLocale locale);

  /// Replaces `program` with the queue for `text`; variables are referred to, not copied.
  /// Throws ParseException for malformed text (`program` is then unspecified).
  void Parse(std::string_view text, const VariableDictionary& variables, ExpressionCache& cache,
             PostfixProgram& program);
  /// Frees the buffers kept between calls.
  void Reset();

 private:
  enum class SymbolKind : std::uint8_t { GroupStart, Operator, Function };
  struct Symbol {
    SymbolKind kind;
    std::uint8_t index;  // MathOperators value or position in mathFunctions
  };

  void ReadNumber();
  void ReadName();
  void ReadOperator(char symbol);
  void ReadGroupEnd();
  void ReadConversion();
  void FlushSymbols();
  void Enqueue(Symbol symbol);
  static int Precedence(Symbol symbol);
  bool SignMayStartNumber() const;

  NumberLocale locale;
  std::vector<Symbol> symbolStack;
  std::string buffer;
  // State of the current call.
  std::string_view text;
  std::size_t pos = 0;
  int last = -1;  // last non-blank character before the current token, -1 at the start
  const VariableDictionary* variables = nullptr;
  ExpressionCache* cache = nullptr;
  PostfixProgram* program = nullptr;
};

}  // namespace expressions
