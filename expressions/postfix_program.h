#pragma once

#include "expressions/convert_expression.h"
#include "expressions/function_expression.h"
#include "expressions/i_expression.h"
#include "expressions/operator_expression.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace expressions {

/// The postfix queue of one parsed text. It can run any number of times; variables are read
/// when it runs, so it follows their current values. Referenced objects must outlive it.
/// Operators and functions whose operands are all literal numbers are computed as they are added,
/// an operator whose right operand is a literal or a variable is one step, and so is a product
/// with a literal followed by adding or taking away a literal: the same arithmetic in the same
/// order, so results are identical to running the queue element by element.
class PostfixProgram {
 public:
  void Clear();
  void AddNumber(double value);
  /// The value is read from `slot` each time the program runs.
  void AddVariable(const double* slot);
  void AddOperator(const OperatorExpression& op);
  void AddFunction(const FunctionExpression& function);
  void AddConversion(const ConvertExpression& conversion);
  /// Any other expression, run through its evaluate function.
  void AddExpression(const IExpression& expression);

  bool UsesVariables() const { return usesVariables; }

  /// How many doubles Run needs as its value stack.
  std::size_t StackSize() const { return maxDepth + 1; }

  /// Runs the queue with `stack` (at least StackSize() doubles) as the value stack and returns the
  /// top value; values beneath it are dropped. Throws ParseException (NotEnoughNumbers followed by
  /// the text form) when the run reaches the first element that finds too few values,
  /// InvalidOperationError when no value is left; errors of conversions pass through.
  double Run(double* stack) const {
    if (isLinear) return *linear.source * linear.multiplier + linear.addend;
    return isPlain ? RunPlain(stack) : RunGeneral(stack);
  }

 private:
  enum class StepCode : std::uint8_t {
    Number,
    Variable,
    // Binary operators in MathOperators order: on the two top values, with the right operand
    // a literal, or with the right operand a variable.
    Add,
    Subtract,
    Multiple,
    Divide,
    Modulo,
    Power,
    AddNumber,
    SubtractNumber,
    MultipleNumber,
    DivideNumber,
    ModuloNumber,
    PowerNumber,
    AddVariable,
    SubtractVariable,
    MultipleVariable,
    DivideVariable,
    ModuloVariable,
    PowerVariable,
    // top * number + addend and top * number - addend: a product with a literal, then a literal
    // added or taken away, in one step (still two roundings).
    MultipleAddNumber,
    MultipleSubtractNumber,
    Function,
    Convert,
    Generic,
  };
  struct Step {
    StepCode code = StepCode::Number;
    union {
      double number = 0;
      const double* variable;
      FunctionExpression::Function function;
      const ConvertExpression* conversion;
      const IExpression* expression;
    };
    double addend = 0;  // of the MultipleAddNumber and MultipleSubtractNumber steps
  };

  // Programs of numbers, variables and + - * / only run in a loop that calls nothing, so that it
  // needs no register saving: most calculator equations are of this kind and very short.
  double RunPlain(double* stack) const;

  double RunGeneral(double* stack) const;
  static bool IsPlain(StepCode code);
  /// The operator of a step code within the group of six that starts at `groupStart`.
  static MathOperators OperatorOf(StepCode code, StepCode groupStart) {
    return static_cast<MathOperators>(static_cast<int>(code) - static_cast<int>(groupStart));
  }

  /// Accounts for the values an element takes; false (and the element is recorded as the one
  /// that fails) when there are too few.
  bool Reserve(const IExpression& expression);
  bool LastIsNumber(std::size_t fromEnd) const;
  /// Folds a just-made AddNumber or SubtractNumber step into a MultipleNumber step before it.
  void FuseMultipleAdd();
  void Push(Step step);
  void UpdateLinear();

  std::vector<Step> steps;
  std::size_t depth = 0;
  std::size_t maxDepth = 0;
  // The value-stack depth follows from the queue alone, so the element that lacks values is known
  // here; it is reported only when a run gets there, because earlier elements may fail first.
  const IExpression* failing = nullptr;
  bool usesVariables = false;
  bool isPlain = false;  // non-empty, no failing element, every step plain
  // A variable and at most one + - or * with a literal (with a literal added or taken away after
  // a product: "answer*0.5+3.25"), the commonest repeated text, runs where it is called as
  // *source * multiplier + addend with the same roundings: x + n is x * 1 + n, x - n is
  // x * 1 + -n, x * m is x * m + -0 (which keeps a -0).
  struct Linear {
    const double* source = nullptr;
    double multiplier = 1;
    double addend = -0.0;
  };
  Linear linear;
  bool isLinear = false;
};

}  // namespace expressions
