/*
 * Translates an expression into a postfix program in one pass from left to right. Numbers,
 * variables and conversions go to the program as they are read, while operators, functions and
 * opening parentheses wait on symbolStack until precedence, a closing parenthesis or the end of
 * the text releases them. Each Read method moves `pos` past its token, and `last` then holds the
 * token's final character, which decides whether a sign may start a number. An error is thrown at
 * once and leaves the program partly filled.
 */
#include "expressions/expression_parser.h"

#include "expressions/character_classes.h"
#include "expressions/conversion_table.h"
#include "expressions/expression_cache.h"
#include "expressions/function_expression.h"
#include "expressions/operator_expression.h"
#include "expressions/parse_exception.h"
#include "expressions/postfix_program.h"
#include "expressions/variable_dictionary.h"

#include <algorithm>
#include <utility>

namespace expressions {

ExpressionParser::ExpressionParser(NumberLocale numberLocale) : locale(numberLocale) {}

void ExpressionParser::Parse(std::string_view expression, const VariableDictionary& variableDictionary,
                             ExpressionCache& expressionCache, PostfixProgram& output) {
  // Everything is set anew, so a parse that threw midway leaves nothing behind for the next one.
  text = expression;
  pos = 0;
  last = -1;
  variables = &variableDictionary;
  cache = &expressionCache;
  program = &output;
  symbolStack.clear();
  program->Clear();

  while (pos < text.size()) {
    if (const std::size_t blank = BlankLength(text, pos); blank != 0) {
      pos += blank;
      continue;
    }
    const char c = text[pos];
    // Tested before the operators, so in "2*-3" the sign joins the 3. In "2-3" the last character
    // is a digit, so the minus is left to the operator branch.
    if (locale.IsNumber(c) || (locale.IsNegativeSign(c) && SignMayStartNumber())) {
      ReadNumber();
    } else if (IsAsciiLetter(c)) {
      ReadName();
    } else if (c == '(') {
      symbolStack.push_back({SymbolKind::GroupStart, 0});
      ++pos;
    } else if (OperatorExpression::IsSymbol(c)) {
      ReadOperator(c);
    } else if (c == ')') {
      ReadGroupEnd();
    } else if (c == '[') {
      ReadConversion();
    } else {
      throw ParseException(MessageName::InvalidCharacterEncountered, CharacterAt(text, pos));
    }
    // A token that was read ends at a non-blank character (a conversion key ends at its "]").
    last = static_cast<unsigned char>(text[pos - 1]);
  }
  FlushSymbols();
}

void ExpressionParser::Reset() {
  // Swapping with an empty temporary gives up the memory, which clear() would keep.
  std::vector<Symbol>().swap(symbolStack);
  std::string().swap(buffer);
  text = {};
  variables = nullptr;
  cache = nullptr;
  program = nullptr;
}

bool ExpressionParser::SignMayStartNumber() const {
  return last == -1 || last == '(' || OperatorExpression::IsSymbol(static_cast<char>(last));
}

void ExpressionParser::ReadNumber() {
  // The first character is skipped unchecked because it may be the sign, which the loop itself
  // does not accept.
  const std::size_t start = pos++;
  while (pos < text.size() && locale.IsNumber(text[pos])) ++pos;
  const std::string_view number = text.substr(start, pos - start);
  double value = 0;
  if (!locale.TryParse(number, value)) throw ParseException(MessageName::InvalidNumberFormat, number);
  program->AddNumber(value);
}

void ExpressionParser::ReadName() {
  const std::size_t start = pos;
  while (pos < text.size() && IsAsciiLetter(text[pos])) ++pos;
  // A letter run followed by digits that together spell a function ("log10") is that function.
  std::size_t digitsEnd = pos;
  while (digitsEnd < text.size() && IsAsciiDigit(text[digitsEnd])) ++digitsEnd;
  // When the longer text is no function, `pos` still stands after the letters: "x2" gives the name
  // "x" and leaves the 2 for the next token.
  if (digitsEnd != pos) {
    const int index = FunctionExpression::IndexOf(text.substr(start, digitsEnd - start));
    if (index >= 0) {
      symbolStack.push_back({SymbolKind::Function, static_cast<std::uint8_t>(index)});
      pos = digitsEnd;
      return;
    }
  }
  const std::string_view name = text.substr(start, pos - start);
  // Variables are looked up before functions, so a variable hides a function of the same name.
  if (const double* slot = variables->Find(name)) {
    program->AddVariable(slot);
    return;
  }
  const int index = FunctionExpression::IndexOf(name);
  if (index < 0) throw ParseException(MessageName::InvalidVariableEncountered, name);
  symbolStack.push_back({SymbolKind::Function, static_cast<std::uint8_t>(index)});
}

void ExpressionParser::ReadOperator(char symbol) {
  const auto& symbols = OperatorExpression::operatorSymbols;
  const auto index = static_cast<std::uint8_t>(std::find(symbols.begin(), symbols.end(), symbol) - symbols.begin());
  const Symbol incoming{SymbolKind::Operator, index};
  // Equal precedence releases the waiting symbol too, so operators group from the left: "8-3-2"
  // becomes 8 3 - 2 -. In "8-3*2" the minus stays, because 1 < 2.
  while (!symbolStack.empty() && symbolStack.back().kind != SymbolKind::GroupStart) {
    if (Precedence(symbolStack.back()) < Precedence(incoming)) break;
    const Symbol top = symbolStack.back();
    symbolStack.pop_back();
    Enqueue(top);
  }
  symbolStack.push_back(incoming);
  ++pos;
}

void ExpressionParser::ReadGroupEnd() {
  ++pos;
  while (true) {
    if (symbolStack.empty()) throw ParseException(MessageName::UnbalancedParentheses, "");
    const Symbol top = symbolStack.back();
    symbolStack.pop_back();
    if (top.kind == SymbolKind::GroupStart) break;
    Enqueue(top);
  }
  // A function just below the parenthesis is output as soon as its group closes, so "log10(100)*2"
  // becomes 100 log10 2 *.
  if (!symbolStack.empty() && symbolStack.back().kind == SymbolKind::Function) {
    const Symbol function = symbolStack.back();
    symbolStack.pop_back();
    Enqueue(function);
  }
}

void ExpressionParser::ReadConversion() {
  // The key is collected without its blanks, so "[ in -> ft ]" is looked up as "[in->ft]". A
  // foreign character or the end of the text leaves it without "]", and the lookup then fails.
  buffer.assign(1, '[');
  ++pos;
  while (pos < text.size()) {
    if (const std::size_t blank = BlankLength(text, pos); blank != 0) {
      pos += blank;
      continue;
    }
    const char c = text[pos];
    if (!IsAsciiLetter(c) && c != '-' && c != '>' && c != ']') break;
    buffer.push_back(c);
    ++pos;
    if (c == ']') break;
  }
  const ConversionEntry* entry = ConversionTable::Instance().Find(buffer);
  if (entry == nullptr) throw ParseException(MessageName::InvalidConvertionExpression, buffer);
  program->AddConversion(cache->Conversion(*entry, buffer));
}

void ExpressionParser::FlushSymbols() {
  while (!symbolStack.empty()) {
    const Symbol top = symbolStack.back();
    symbolStack.pop_back();
    if (top.kind == SymbolKind::GroupStart) throw ParseException(MessageName::UnbalancedParentheses, "");
    Enqueue(top);
  }
}

// A GroupStart must be dropped before this call, since whatever is not an operator is taken as a
// function.
void ExpressionParser::Enqueue(Symbol symbol) {
  if (symbol.kind == SymbolKind::Operator) {
    program->AddOperator(cache->Operator(static_cast<MathOperators>(symbol.index)));
  } else {
    program->AddFunction(cache->Function(symbol.index));
  }
}

int ExpressionParser::Precedence(Symbol symbol) {
  // A function waiting without parentheses ranks 1, so "log10 5*2" takes the logarithm of 10, but
  // "log10 5+2" that of 5.
  if (symbol.kind != SymbolKind::Operator) return 1;
  const auto op = static_cast<MathOperators>(symbol.index);
  return op == MathOperators::Multiple || op == MathOperators::Divide || op == MathOperators::Modulo ? 2 : 1;
}

}  // namespace expressions
