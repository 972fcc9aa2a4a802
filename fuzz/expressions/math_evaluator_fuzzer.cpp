// Each input line is one expression for one evaluator, so "answer" carries from line to line.
// Every line is evaluated twice with the same "answer": the second run reuses the parsed form and
// must give the same bits or the same error. A fresh evaluator must agree on the value or the
// error name (message texts may differ: a conversion keeps its first spelling per evaluator).
#include "expressions/expression_errors.h"
#include "expressions/math_evaluator.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Outcome {
  bool succeeded = false;
  double value = 0;
  std::string name;
  std::string message;
};

Outcome Evaluate(expressions::MathEvaluator& evaluator, std::string_view text) {
  Outcome outcome;
  try {
    outcome.value = evaluator.Evaluate(text);
    outcome.succeeded = true;
  } catch (const expressions::ExpressionError& e) {
    outcome.name = e.Name();
    outcome.message = e.what();
  }
  return outcome;
}

bool SameBits(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameResult(const Outcome& a, const Outcome& b, bool compareMessages) {
  if (a.succeeded != b.succeeded) return false;
  if (a.succeeded) return SameBits(a.value, b.value);
  return a.name == b.name && (!compareMessages || a.message == b.message);
}

double Answer(const expressions::MathEvaluator& evaluator) {
  return *evaluator.Variables().Find(expressions::MathEvaluator::AnswerVariable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  expressions::MathEvaluator evaluator;
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;

    const double answer = Answer(evaluator);
    const Outcome first = Evaluate(evaluator, line);
    if (!first.succeeded && !SameBits(Answer(evaluator), answer)) std::abort();  // a failure keeps "answer"
    evaluator.Variables().Set(expressions::MathEvaluator::AnswerVariable, answer);
    if (!SameResult(first, Evaluate(evaluator, line), true)) std::abort();

    expressions::MathEvaluator fresh;
    fresh.Variables().Set(expressions::MathEvaluator::AnswerVariable, answer);
    if (!SameResult(first, Evaluate(fresh, line), false)) std::abort();
  }
  return 0;
}
