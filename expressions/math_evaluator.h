#pragma once

#include "expressions/expression_cache.h"
#include "expressions/expression_parser.h"
#include "expressions/number_locale.h"
#include "expressions/postfix_program.h"
#include "expressions/same_text.h"
#include "expressions/variable_dictionary.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace expressions {

/// Turns one line of arithmetic text into a double: numbers, + - * / % ^, parentheses, the
/// functions of FunctionExpression, variables (answer, pi, e) and bracketed unit conversions.
/// Serves one caller at a time; not copyable or movable (parsed forms point into it).
class MathEvaluator {
 public:
  static constexpr std::string_view AnswerVariable = "answer";

  explicit MathEvaluator(NumberLocale locale = NumberLocale::Invariant());
  MathEvaluator(const MathEvaluator&) = delete;
  MathEvaluator& operator=(const MathEvaluator&) = delete;

  /// The value of `expression`, also stored under "answer"; a failure leaves "answer" unchanged
  /// and the evaluator usable. Throws ArgumentNullError ("expression") for an empty text,
  /// ParseException for malformed text, InvalidOperationError when no value is left, and the
  /// time conversion errors.
  double Evaluate(std::string_view expression) {
    if (boundGeneration == variables.Generation() && SameText(expression, parsedText)) {
      const double result = hasConstantResult ? constantResult : expressionQueue.Run(calculationStack.data());
      *answerSlot = result;
      return result;
    }
    return ParseAndEvaluate(expression);
  }

  /// Drops the state of the last evaluation and its buffers; a later Evaluate starts afresh.
  void Dispose();

  VariableDictionary& Variables() { return variables; }
  const VariableDictionary& Variables() const { return variables; }
  /// The function names, sorted.
  const std::vector<std::string>& Functions() const { return functions; }
  const NumberLocale& Locale() const { return locale; }

 private:
  double ParseAndEvaluate(std::string_view expression);
  void StoreAnswer(double value);
  void FindAnswerSlot(double value);

  NumberLocale locale;
  VariableDictionary variables;
  std::vector<std::string> functions;
  ExpressionCache expressionCache;
  ExpressionParser parser;
  PostfixProgram expressionQueue;
  std::vector<double> calculationStack;

  // The last text that parsed, kept with its queue: the same text again skips parsing. The queue
  // reads variables when it runs. Adding or removing a variable (which can change how a name
  // reads, and moves "answer") makes the text be parsed again.
  std::string parsedText;
  // The variables' generation for which parsedText, expressionQueue and answerSlot are all
  // current, so that a repeated text costs this compare, the text compare and the queue's
  // arithmetic; kUnbound while any of them is not (nothing parsed yet, a failed parse).
  static constexpr std::uint64_t kUnbound = ~std::uint64_t{0};
  std::uint64_t boundGeneration = kUnbound;
  std::uint64_t parsedGeneration = 0;
  bool hasParsedText = false;
  // Result of the parsed text when it uses no variable and ran without error.
  bool hasConstantResult = false;
  double constantResult = 0;

  double* answerSlot = nullptr;
  std::uint64_t answerGeneration = 0;
};

}  // namespace expressions
