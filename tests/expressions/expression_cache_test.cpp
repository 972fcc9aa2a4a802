/*
 * Checks that the cache hands out one shared object per symbol and throws for text that is no
 * symbol. Identity is tested by address, as equal text alone would not show reuse.
 */
#include "expressions/expression_cache.h"

#include "expressions/parse_exception.h"

#include <gtest/gtest.h>

namespace expressions {
namespace {

TEST(ExpressionCache, ReusesOneObjectPerSymbolIgnoringCase) {
  ExpressionCache cache;
  EXPECT_EQ(&cache.ForSymbol("+"), &cache.ForSymbol("+"));
  EXPECT_EQ(&cache.ForSymbol("+"), &cache.Operator(MathOperators::Add));
  EXPECT_EQ(&cache.ForSymbol("SQRT"), &cache.ForSymbol("sqrt"));
  // A function answers with its own lower-case name, whatever spelling asked for it.
  EXPECT_EQ(cache.ForSymbol("SQRT").Text(), "sqrt");
  // A conversion keeps the spelling it was first made with.
  const IExpression& first = cache.ForSymbol("[IN->FT]");
  EXPECT_EQ(&cache.ForSymbol("[in->ft]"), &first);
  EXPECT_EQ(first.Text(), "[IN->FT]");
}

TEST(ExpressionCache, RejectsSymbolsOfNoKind) {
  ExpressionCache cache;
  // "[m->m]" has the form of a conversion, but converting a unit to itself is no key.
  for (const std::string symbol : {"(", "", "x", "[m->m]"}) {
    SCOPED_TRACE(symbol);
    try {
      cache.ForSymbol(symbol);
      ADD_FAILURE() << "no error";
    } catch (const ParseException& e) {
      EXPECT_EQ(e.Name(), "InvalidSymbolOnStack");
      EXPECT_EQ(e.Offending(), symbol);
    }
  }
}

}  // namespace
}  // namespace expressions
