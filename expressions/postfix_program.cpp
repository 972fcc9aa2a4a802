/*
 * Turns the elements of a postfix expression into a short list of steps and evaluates it on the
 * caller's value stack. The Add methods must be called in postfix order: they track the stack
 * depth and, where possible, compute literals at once or merge an element into an earlier step.
 * The first element that lacks operands is remembered in failing, and elements added after it are
 * ignored. The isPlain and isLinear flags follow the step list as it changes, because Run relies
 * on them to choose how to evaluate.
 */
#include "expressions/postfix_program.h"

#include "expressions/expression_errors.h"
#include "expressions/parse_exception.h"

#include <algorithm>
#include <span>

namespace expressions {

// The old linear form can stay, since it is read only while isLinear is true.
void PostfixProgram::Clear() {
  steps.clear();
  depth = 0;
  maxDepth = 0;
  failing = nullptr;
  usesVariables = false;
  isPlain = false;
  isLinear = false;
}

void PostfixProgram::Push(Step step) {
  if (failing != nullptr) return;
  // An empty program is not plain, so the first step has to start the flag. This must run before
  // push_back, after which steps is no longer empty.
  isPlain = (steps.empty() || isPlain) && IsPlain(step.code);
  steps.push_back(step);
  UpdateLinear();
}

// Works the form out afresh from the step list, so a program that grows past two steps loses it
// again. For "x 3 -" the steps are Variable and SubtractNumber 3, which gives x * 1 + -3.
void PostfixProgram::UpdateLinear() {
  isLinear = false;
  // A literal alone or first leaves no variable to read: the caller keeps such a result.
  if (!isPlain || failing != nullptr || steps.empty() || steps.size() > 2 || steps.front().code != StepCode::Variable) {
    return;
  }
  Linear form;
  form.source = steps.front().variable;
  if (steps.size() == 2) {
    const Step& step = steps.back();
    switch (step.code) {
      case StepCode::AddNumber: form.addend = step.number; break;
      case StepCode::SubtractNumber: form.addend = -step.number; break;
      case StepCode::MultipleNumber: form.multiplier = step.number; break;
      case StepCode::MultipleAddNumber:
        form.multiplier = step.number;
        form.addend = step.addend;
        break;
      case StepCode::MultipleSubtractNumber:
        form.multiplier = step.number;
        form.addend = -step.addend;
        break;
      // Division ends here because x / n and x * (1 / n) can round differently. So does a step
      // that reads a second variable, or a literal still waiting for its operator.
      default: return;
    }
  }
  linear = form;
  isLinear = true;
}

bool PostfixProgram::IsPlain(StepCode code) {
  switch (code) {
    case StepCode::Number:
    case StepCode::Variable:
    case StepCode::Add:
    case StepCode::Subtract:
    case StepCode::Multiple:
    case StepCode::Divide:
    case StepCode::AddNumber:
    case StepCode::SubtractNumber:
    case StepCode::MultipleNumber:
    case StepCode::DivideNumber:
    case StepCode::AddVariable:
    case StepCode::SubtractVariable:
    case StepCode::MultipleVariable:
    case StepCode::DivideVariable:
    case StepCode::MultipleAddNumber:
    case StepCode::MultipleSubtractNumber: return true;
    default: return false;
  }
}

// Must succeed before an operator or function looks at the last steps, since it establishes that
// the operands exist.
bool PostfixProgram::Reserve(const IExpression& expression) {
  if (failing != nullptr) return false;
  const auto needed = static_cast<std::size_t>(expression.ArgumentCount());
  // Steps already added are kept. Clearing both flags sends Run to RunGeneral, which performs them
  // and then throws.
  if (depth < needed) {
    failing = &expression;
    isPlain = false;
    isLinear = false;
    return false;
  }
  // The element swaps its operands for one result: with depth 3 and two operands the new depth is
  // 2.
  depth = depth - needed + 1;
  maxDepth = std::max(maxDepth, depth);
  return true;
}

// The last step is number 1 from the end. A Number step pushes exactly one value, so a Number in
// last place is the whole top operand.
bool PostfixProgram::LastIsNumber(std::size_t fromEnd) const {
  return steps.size() >= fromEnd && steps[steps.size() - fromEnd].code == StepCode::Number;
}

void PostfixProgram::AddNumber(double value) {
  if (failing != nullptr) return;
  ++depth;
  maxDepth = std::max(maxDepth, depth);
  Step step;
  step.number = value;
  Push(step);
}

void PostfixProgram::AddVariable(const double* slot) {
  if (failing != nullptr) return;
  ++depth;
  maxDepth = std::max(maxDepth, depth);
  usesVariables = true;
  Step step;
  step.code = StepCode::Variable;
  step.variable = slot;
  Push(step);
}

void PostfixProgram::AddOperator(const OperatorExpression& op) {
  if (!Reserve(op)) return;
  const int index = static_cast<int>(op.Operator());
  // Both operands are literals, so the result takes the place of the left one: "2 3 +" leaves a
  // single Number 5. isPlain can stay as it is even for an operator that IsPlain rejects, because
  // no operator step remains.
  if (LastIsNumber(1) && LastIsNumber(2)) {
    const double right = steps.back().number;
    steps.pop_back();
    steps.back().number = OperatorExpression::Apply(op.Operator(), steps.back().number, right);
    UpdateLinear();
    return;
  }
  // Reserve has succeeded, so there is a step to look at. If it is a simple push, it is the whole
  // right operand, and the steps before it leave the left operand on top.
  Step& last = steps.back();
  if (last.code == StepCode::Number || last.code == StepCode::Variable) {
    const StepCode first = last.code == StepCode::Number ? StepCode::AddNumber : StepCode::AddVariable;
    // Only the code changes; the literal or variable address already in the step becomes the right
    // operand. The sum depends on the operator groups sharing one order: division has index 3, and
    // AddNumber + 3 is DivideNumber.
    last.code = static_cast<StepCode>(static_cast<int>(first) + index);
    isPlain = isPlain && IsPlain(last.code);
    FuseMultipleAdd();
    // Runs after the merge, because the linear form depends on the final number of steps.
    UpdateLinear();
    return;
  }
  // The right operand is itself a computed value, so both operands are taken from the stack at run
  // time.
  Step step;
  step.code = static_cast<StepCode>(static_cast<int>(StepCode::Add) + index);
  step.expression = &op;
  Push(step);
}

void PostfixProgram::FuseMultipleAdd() {
  const StepCode code = steps.back().code;
  if (code != StepCode::AddNumber && code != StepCode::SubtractNumber) return;
  if (steps.size() < 2 || steps[steps.size() - 2].code != StepCode::MultipleNumber) return;
  // The step before the literal's is the last of the left operand: it leaves top * number.
  Step& product = steps[steps.size() - 2];
  // For "x 0.5 * 3.25 +" the steps Variable, MultipleNumber 0.5, AddNumber 3.25 become Variable,
  // MultipleAddNumber with number 0.5 and addend 3.25.
  product.code = code == StepCode::AddNumber ? StepCode::MultipleAddNumber : StepCode::MultipleSubtractNumber;
  product.addend = steps.back().number;
  steps.pop_back();
}

void PostfixProgram::AddFunction(const FunctionExpression& function) {
  if (function.Resolved() == nullptr) {
    AddExpression(function);
    return;
  }
  if (!Reserve(function)) return;
  // The function is called now and its result replaces the literal. The step stays a Number, so
  // neither flag has to change.
  if (LastIsNumber(1)) {
    steps.back().number = function.Resolved()(steps.back().number);
    return;
  }
  Step step;
  step.code = StepCode::Function;
  step.function = function.Resolved();
  Push(step);
}

// A literal operand is not folded here: the conversion runs with the program, so its errors come
// from Run and not from building the program.
void PostfixProgram::AddConversion(const ConvertExpression& conversion) {
  if (!Reserve(conversion)) return;
  Step step;
  step.code = StepCode::Convert;
  step.conversion = &conversion;
  Push(step);
}

void PostfixProgram::AddExpression(const IExpression& expression) {
  // An element without arguments cannot lack operands; it only adds a value.
  if (expression.ArgumentCount() == 0) {
    if (failing != nullptr) return;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
  } else if (!Reserve(expression)) {
    return;
  }
  Step step;
  step.code = StepCode::Generic;
  step.expression = &expression;
  Push(step);
}

// Needs a first step that pushes a value, which it reads without checking for an empty program.
// For "x y z * +" with 2, 3 and 4, the 2 goes to the stack, top becomes 3 and then 12, and Add
// takes the 2 back to give 14.
double PostfixProgram::RunPlain(double* stack) const {
  // As RunGeneral, with every operator written out so that nothing is called.
  double* below = stack;
  const Step* step = steps.data();
  const Step* const end = step + steps.size();
  // Choosing the address rather than the value keeps the load a floating-point one: GCC would
  // otherwise read the union into an integer register and move it across.
  double top = *(step->code == StepCode::Number ? &step->number : step->variable);
  for (++step; step != end; ++step) {
    switch (step->code) {
      case StepCode::Number:
        *below++ = top;
        top = step->number;
        break;
      case StepCode::Variable:
        *below++ = top;
        top = *step->variable;
        break;
      // The stack slot holds the left operand and top the right one, which matters for Subtract
      // and Divide.
      case StepCode::Add: top = *--below + top; break;
      case StepCode::Subtract: top = *--below - top; break;
      case StepCode::Multiple: top = *--below * top; break;
      case StepCode::Divide: top = *--below / top; break;
      case StepCode::AddNumber: top = top + step->number; break;
      case StepCode::SubtractNumber: top = top - step->number; break;
      case StepCode::MultipleNumber: top = top * step->number; break;
      case StepCode::DivideNumber: top = top / step->number; break;
      case StepCode::AddVariable: top = top + *step->variable; break;
      case StepCode::SubtractVariable: top = top - *step->variable; break;
      case StepCode::MultipleVariable: top = top * *step->variable; break;
      case StepCode::DivideVariable: top = top / *step->variable; break;
      case StepCode::MultipleAddNumber: top = top * step->number + step->addend; break;
      case StepCode::MultipleSubtractNumber: top = top * step->number - step->addend; break;
      default: break;  // not in a plain program
    }
  }
  return top;
}

double PostfixProgram::RunGeneral(double* stack) const {
  // No steps but a failing element means that the very first element lacked operands.
  if (steps.empty()) {
    if (failing != nullptr) throw ParseException(MessageName::NotEnoughNumbers, failing->Text());
    throw InvalidOperationError("Nothing is left on the value stack to return.");
  }
  // The top value is kept in `top`, the ones beneath it in `stack`, with one spare slot so that
  // a generic element can see its values side by side. The first element always pushes.
  double* below = stack;
  double top = 0;
  std::span<const Step> rest(steps);
  // Loading a leading literal or variable directly avoids storing a top that does not exist yet.
  // Otherwise top starts as a placeholder 0, which a Generic step without arguments leaves beneath
  // its result; the spare slot makes room for it.
  if (const Step& first = steps.front(); first.code == StepCode::Number) {
    top = first.number;
    rest = rest.subspan(1);
  } else if (first.code == StepCode::Variable) {
    top = *first.variable;
    rest = rest.subspan(1);
  }
  for (const Step& step : rest) {
    switch (step.code) {
      case StepCode::Number:
        *below++ = top;
        top = step.number;
        break;
      case StepCode::Variable:
        *below++ = top;
        top = *step.variable;
        break;
      case StepCode::Add:
      case StepCode::Subtract:
      case StepCode::Multiple:
      case StepCode::Divide:
      case StepCode::Modulo:
      // Subtracting the group's first code gives back the operator index that AddOperator added.
      case StepCode::Power: top = OperatorExpression::Apply(OperatorOf(step.code, StepCode::Add), *--below, top); break;
      case StepCode::AddNumber:
      case StepCode::SubtractNumber:
      case StepCode::MultipleNumber:
      case StepCode::DivideNumber:
      case StepCode::ModuloNumber:
      case StepCode::PowerNumber:
        top = OperatorExpression::Apply(OperatorOf(step.code, StepCode::AddNumber), top, step.number);
        break;
      case StepCode::AddVariable:
      case StepCode::SubtractVariable:
      case StepCode::MultipleVariable:
      case StepCode::DivideVariable:
      case StepCode::ModuloVariable:
      case StepCode::PowerVariable:
        top = OperatorExpression::Apply(OperatorOf(step.code, StepCode::AddVariable), top, *step.variable);
        break;
      case StepCode::MultipleAddNumber: top = top * step.number + step.addend; break;
      case StepCode::MultipleSubtractNumber: top = top * step.number - step.addend; break;
      case StepCode::Function: top = step.function(top); break;
      case StepCode::Convert: top = step.conversion->Convert(top); break;
      case StepCode::Generic: {
        const auto taken = static_cast<std::size_t>(step.expression->ArgumentCount());
        *below = top;
        // The arguments now lie in order, ending at below. With two taken, first is one slot under
        // below; with none it is one slot above, so the old top stays on the stack.
        double* const first = below + 1 - taken;
        top = step.expression->Evaluate()(std::span<const double>(first, taken));
        below = first;
        break;
      }
    }
  }
  // Thrown only after the loop, so that an error from an earlier step is reported first.
  if (failing != nullptr) throw ParseException(MessageName::NotEnoughNumbers, failing->Text());
  return top;
}

}  // namespace expressions
