/*
 * Declares the expression types by name only, so that a header can use pointers or references to
 * them without including their full definitions.
 */
#pragma once

namespace expressions {

class ArgumentError;
class ConversionTable;
class ConvertExpression;
class ExpressionBase;
class ExpressionCache;
class ExpressionError;
class ExpressionParser;
class FunctionExpression;
class IExpression;
class MathEvaluator;
class NumberExpression;
class OperatorExpression;
class ParseException;
class PostfixProgram;
class VariableDictionary;
struct ConversionEntry;
struct ConvertionMap;
struct NumberLocale;

}  // namespace expressions
