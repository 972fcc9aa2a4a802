/*
 * Handles the evaluations that the inline path in Evaluate cannot serve: it parses if the text or
 * the set of variables changed, runs the queue, then stores the result under "answer". Generation
 * numbers tie the parsed queue and the kept answer pointer to the variables they were made for;
 * when the two agree, boundGeneration opens the inline path for the next call.
 */
#include "expressions/math_evaluator.h"

#include "expressions/expression_errors.h"
#include "expressions/function_expression.h"

namespace expressions {

MathEvaluator::MathEvaluator(NumberLocale numberLocale)
    : locale(numberLocale), functions(FunctionExpression::GetFunctionNames()), parser(numberLocale) {
  calculationStack.reserve(16);
}

double MathEvaluator::ParseAndEvaluate(std::string_view expression) {
  // The same text as before with its queue still current, but not bound: its last run failed, or
  // "answer" was added back after it parsed. Run it again as it is, as a first run would.
  const bool reuse = hasParsedText && parsedGeneration == variables.Generation() && SameText(expression, parsedText);
  if (!reuse) {
    if (expression.empty()) throw ArgumentNullError("expression");
    // Cleared before parsing because a throwing Parse leaves the queue unspecified, and the old
    // text must not match it afterwards.
    boundGeneration = kUnbound;
    hasParsedText = false;
    hasConstantResult = false;
    parser.Parse(expression, variables, expressionCache, expressionQueue);
    if (calculationStack.size() < expressionQueue.StackSize()) calculationStack.resize(expressionQueue.StackSize());
    parsedText.assign(expression);
    parsedGeneration = variables.Generation();
    hasParsedText = true;
  }
  const double result = expressionQueue.Run(calculationStack.data());
  // Reached only if Run did not throw, so a failed run leaves no constant behind.
  if (!expressionQueue.UsesVariables()) {
    hasConstantResult = true;
    constantResult = result;
  }
  StoreAnswer(result);
  if (answerGeneration == parsedGeneration) boundGeneration = parsedGeneration;
  return result;
}

void MathEvaluator::Dispose() {
  parser.Reset();
  expressionQueue.Clear();
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<double>().swap(calculationStack);
  std::string().swap(parsedText);
  hasParsedText = false;
  hasConstantResult = false;
  boundGeneration = kUnbound;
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
  // Read after Set, because adding a variable changes the generation.
  answerGeneration = variables.Generation();
  *answerSlot = value;
}

}  // namespace expressions
