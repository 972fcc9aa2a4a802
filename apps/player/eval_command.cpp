#include "apps/player/commands.h"

#include "expressions/expression_errors.h"
#include "expressions/math_evaluator.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

namespace player {
namespace {

// One line per expression, in order, so that line N answers argument N. All expressions share one
// evaluator: "answer" is the result of the previous successful one.
int EvaluateAll(const std::vector<std::string>& expressionTexts, std::ostream& out) {
  expressions::MathEvaluator evaluator;
  int exitCode = 0;
  for (const auto& text : expressionTexts) {
    try {
      out << evaluator.Locale().Format(evaluator.Evaluate(text)) << '\n';
    } catch (const expressions::ExpressionError& e) {
      out << "error: " << e.Name() << ": " << e.what() << '\n';
      exitCode = 1;
    }
  }
  return exitCode;
}

}  // namespace

void AddEvalCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("eval", "Evaluate arithmetic expressions, one result per line");
  cmd->footer(
      "Usage: player eval EXPR...\nEvery argument after \"eval\" is one expression, also when it starts with \"-\".");
  // Arguments pass through unparsed (only a leading -h or --help asks for help), so that "-3+5" is
  // an expression rather than an unknown option.
  cmd->prefix_command();
  cmd->callback([cmd, &exitCode] {
    const std::vector<std::string> texts = cmd->remaining();
    if (texts.empty()) {
      std::cerr << "player eval: give at least one expression\n";
      exitCode = 2;
      return;
    }
    exitCode = EvaluateAll(texts, std::cout);
  });
}

}  // namespace player
