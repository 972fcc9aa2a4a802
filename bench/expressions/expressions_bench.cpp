// This evaluator against muparser: parse and evaluate each text once, and evaluate one text again
// and again (muparser keeps its bytecode; this evaluator keeps the parsed form of the last text,
// and its result when the text uses no variable). Results are kept through a named double on both
// sides: DoNotOptimize on a temporary double makes GCC carry it in an integer register, and an
// evaluator inlined into the loop would then be measured with that detour at every step.
#include "expressions/math_evaluator.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <array>
#include <string>

namespace {

// Texts a calculator exercise might hold, all valid for both parsers; consecutive texts differ,
// so nothing can be reused between two evaluations.
const std::array<std::string, 12> kTexts = {
    "2+3*4",
    "(12+8)*3-4/2",
    "1.5*(2.25-0.75)/3+12",
    "sqrt(16)+sin(0.5)*3",
    "((1+2)*(3+4))/(5-6*7)",
    "100-37+12*2-48/4",
    "abs(-7.5)*2+log10(1000)",
    "(3.14159*2.5*2.5)-(1.5*1.5)",
    "exp(1)*cos(0)+tan(0.25)",
    "((((1+2)+3)+4)+5)*6",
    "999/3/3/3",
    "12.75+0.25-3*-2",
};
constexpr const char* kRepeated = "(12+8)*3-4/2+sqrt(16)";
constexpr const char* kRepeatedWithVariable = "answer*0.5+3.25";

void SingleUseEvaluator(benchmark::State& state) {
  expressions::MathEvaluator evaluator;
  std::size_t i = 0;
  for (auto _ : state) {
    double result = evaluator.Evaluate(kTexts[i]);
    benchmark::DoNotOptimize(result);
    i = (i + 1) % kTexts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SingleUseEvaluator);

void SingleUseMuparser(benchmark::State& state) {
  mu::Parser parser;
  std::size_t i = 0;
  for (auto _ : state) {
    parser.SetExpr(kTexts[i]);
    double result = parser.Eval();
    benchmark::DoNotOptimize(result);
    i = (i + 1) % kTexts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SingleUseMuparser);

void RepeatedEvaluator(benchmark::State& state) {
  expressions::MathEvaluator evaluator;
  const std::string text = kRepeated;
  for (auto _ : state) {
    double result = evaluator.Evaluate(text);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepeatedEvaluator);

void RepeatedMuparser(benchmark::State& state) {
  mu::Parser parser;
  parser.SetExpr(kRepeated);
  for (auto _ : state) {
    double result = parser.Eval();
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepeatedMuparser);

void RepeatedWithVariableEvaluator(benchmark::State& state) {
  expressions::MathEvaluator evaluator;
  const std::string text = kRepeatedWithVariable;
  double result = 0;
  for (auto _ : state) {
    result = evaluator.Evaluate(text);
    benchmark::DoNotOptimize(result);
  }
  if (state.iterations() >= 64 && result != 6.5) state.SkipWithError("the evaluator never fed its answer back");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepeatedWithVariableEvaluator);

void RepeatedWithVariableMuparser(benchmark::State& state) {
  mu::Parser parser;
  double answer = 0;
  parser.DefineVar("answer", &answer);
  parser.SetExpr(kRepeatedWithVariable);
  for (auto _ : state) {
    answer = parser.Eval();
    // Not DoNotOptimize(answer): GCC 12 then stores the result beside `answer` instead of into it,
    // so muparser would read 0 at every call and the variable would never change.
    double result = answer;
    benchmark::DoNotOptimize(result);
  }
  // From 0, the answer halves its distance to 6.5 at every call and reaches it.
  if (state.iterations() >= 64 && answer != 6.5) state.SkipWithError("muparser never fed its answer back");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepeatedWithVariableMuparser);

}  // namespace

BENCHMARK_MAIN();
