#include "expressions/math_evaluator.h"

#include "expressions/expression_errors.h"
#include "expressions/function_expression.h"

#include <cstdint>
#include <cstring>

namespace expressions {
namespace {

// Inlined equality for the short texts expressions are; a library memcmp call costs more here
// than the comparison itself. Chunks may overlap, which is harmless for an equality test.
template <class Word>
bool SameWord(const char* x, const char* y) {
  Word u{};
  Word v{};
  std::memcpy(&u, x, sizeof(Word));
  std::memcpy(&v, y, sizeof(Word));
  return u == v;
}

bool SameText(std::string_view a, const std::string& b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      if (!SameWord<std::uint64_t>(x + at, y + at)) return false;
    }
    return SameWord<std::uint64_t>(x + size - 8, y + size - 8);
  }
  if (size >= 4) return SameWord<std::uint32_t>(x, y) && SameWord<std::uint32_t>(x + size - 4, y + size - 4);
  for (std::size_t at = 0; at < size; ++at) {
    if (x[at] != y[at]) return false;
  }
  return true;
}

}  // namespace

MathEvaluator::MathEvaluator(NumberLocale numberLocale)
    : locale(numberLocale), functions(FunctionExpression::GetFunctionNames()), parser(numberLocale) {
  calculationStack.reserve(16);
}

double MathEvaluator::Evaluate(std::string_view expression) {
  if (hasParsedText && parsedGeneration == variables.Generation() && SameText(expression, parsedText)) {
    const double result = hasConstantResult ? constantResult : expressionQueue.Run(calculationStack.data());
    if (answerSlot != nullptr && answerGeneration == variables.Generation()) {
      *answerSlot = result;
    } else {
      FindAnswerSlot(result);
    }
    return result;
  }
  return ParseAndEvaluate(expression);
}

double MathEvaluator::ParseAndEvaluate(std::string_view expression) {
  if (expression.empty()) throw ArgumentNullError("expression");
  hasParsedText = false;
  hasConstantResult = false;
  parser.Parse(expression, variables, expressionCache, expressionQueue);
  if (calculationStack.size() < expressionQueue.StackSize()) calculationStack.resize(expressionQueue.StackSize());
  parsedText.assign(expression);
  parsedGeneration = variables.Generation();
  hasParsedText = true;
  const double result = expressionQueue.Run(calculationStack.data());
  if (!expressionQueue.UsesVariables()) {
    hasConstantResult = true;
    constantResult = result;
  }
  StoreAnswer(result);
  return result;
}

void MathEvaluator::Dispose() {
  parser.Reset();
  expressionQueue.Clear();
  std::vector<double>().swap(calculationStack);
  std::string().swap(parsedText);
  hasParsedText = false;
  hasConstantResult = false;
}

void MathEvaluator::StoreAnswer(double value) {
  if (answerSlot != nullptr && answerGeneration == variables.Generation()) {
    *answerSlot = value;
    return;
  }
  FindAnswerSlot(value);
}

void MathEvaluator::FindAnswerSlot(double value) {
  answerSlot = variables.Find(AnswerVariable);
  if (answerSlot == nullptr) {
    variables.Set(AnswerVariable, value);
    answerSlot = variables.Find(AnswerVariable);
  }
  answerGeneration = variables.Generation();
  *answerSlot = value;
}

}  // namespace expressions
