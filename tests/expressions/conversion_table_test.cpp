/*
 * Checks the table of unit conversions and the expressions built on it. The table's entries are
 * compared with the units' abbreviations and looked up again by key; then keys are tested as text,
 * evaluated inside whole expressions and rejected when the table has no such pair. Case does not
 * matter for finding a key, but the rest of the spelling does.
 */
#include "expressions/conversion_table.h"

#include "expressions/convert_expression.h"
#include "expressions/expression_errors.h"
#include "expressions/math_evaluator.h"
#include "tests/expressions/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

namespace expressions {
namespace {

TEST(ConversionTable, HoldsEveryOrderedPairOfDifferentUnitsOfOneKind) {
  const auto entries = ConversionTable::Instance().Entries();
  // Stops here on a wrong size, so that front(), back() and the loop have entries to read.
  ASSERT_EQ(entries.size(), 208u);
  EXPECT_EQ(entries.front().key, "[mm->cm]");
  EXPECT_EQ(entries.back().key, "[gal->qt]");

  std::array<int, kUnitTypeCount> perKind{};
  std::set<std::string> keys;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    SCOPED_TRACE(entry.key);
    EXPECT_EQ(entry.index, i);
    EXPECT_NE(entry.map.fromUnit, entry.map.toUnit);
    const auto abbreviations = Abbreviations(entry.map.unitType);
    // Unit numbers are indices into the abbreviations of their kind, so the order of that list and
    // the unit numbers must stay in step.
    EXPECT_EQ(entry.key, "[" + std::string(abbreviations[static_cast<std::size_t>(entry.map.fromUnit)]) + "->" +
                             std::string(abbreviations[static_cast<std::size_t>(entry.map.toUnit)]) + "]");
    // Compares addresses: Entries has to show the table's own entries, not copies, and Find must
    // lead back to the very same one.
    EXPECT_EQ(ConversionTable::Instance().Find(entry.key), &entry);
    keys.insert(entry.key);
    ++perKind[static_cast<std::size_t>(entry.map.unitType)];
  }
  EXPECT_EQ(keys.size(), 208u);
  // A kind with n units has n * (n - 1) ordered pairs: 8 units give 56, 6 give 30 and 3 give 6,
  // together 208.
  EXPECT_EQ(perKind, (std::array<int, kUnitTypeCount>{56, 30, 30, 6, 30, 56}));
}

TEST(ConversionTable, RecognisesKeysIgnoringCase) {
  struct Row {
    std::string text;
    bool isKey;
  };
  const std::vector<Row> rows = {
      {"[in->ft]", true}, {"[IN->Ft]", true},    {"[m/s->kph]", true}, {"[oz->g]", true},
      {"[oz->ml]", true}, {"[oz->oz]", false},   {"[m->m]", false},    {"in->ft]", false},
      {"[in->ft", false}, {"[in -> ft]", false}, {"", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ConvertExpression::IsConvertExpression(row.text), row.isKey);
  }
  // "oz" is a unit of mass and of volume; only the other unit in the key decides which is meant.
  EXPECT_EQ(ConversionTable::Instance().Find("[oz->g]")->map.unitType, UnitType::Mass);
  EXPECT_EQ(ConversionTable::Instance().Find("[oz->ml]")->map.unitType, UnitType::Volume);
}

TEST(ConvertExpression, ConvertsBetweenUnits) {
  struct Row {
    std::string text;
    double expected;
  };
  const std::vector<Row> rows = {
      {"12[in->ft]", 1},
      {"1[mile->km]", 1.609344},
      {"100[kph->mph]", 62.1371192237334},
      {"1[oz->g]", 28.349523125},
      {"1[oz->ml]", 29.573529687500002},
      {"100[c->f]", 212},
      {"212[f->c]", 100},
      {"0[c->k]", 273.15},
      {"32[f->k]", 273.15},
      {"273.15[k->f]", 32},
      {"1.5[ms->sec]", 0.002},  // 1.5 ms rounds to 2 ms
      {"90[min->hr]", 1.5},
      {"1[wk->d]", 7},
      {"1[ton->kg]", 907.18474},
      {"2[knot->mach]", 2 * 0.5144444444444445 / 340.29},
      {"12[IN->FT]", 1},
      {"(0/0)[in->ft]", std::numeric_limits<double>::quiet_NaN()},
  };
  MathEvaluator evaluator;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const double result = evaluator.Evaluate(row.text);
    // The last row expects NaN, which a plain equality check would fail because NaN is unequal to
    // itself.
    EXPECT_TRUE(SameDouble(result, row.expected)) << result;
  }
}

TEST(ConvertExpression, RejectsTextThatIsNoKey) {
  try {
    ConvertExpression conversion("[m->m]");
    // FAIL leaves the test at once, so a constructor that accepts the text cannot pass unnoticed.
    FAIL() << "no error";
  } catch (const ArgumentError& e) {
    EXPECT_EQ(e.Name(), "InvalidConvertionExpression");
    EXPECT_EQ(e.ParamName(), "expression");
    EXPECT_EQ(std::string(e.what()), std::string(MessageText(MessageName::InvalidConvertionExpression)) + "[m->m]");
  }
  const ConvertExpression inchToFeet("[IN->FT]");
  // The text keeps the caller's spelling even though the lookup ignores case; the entry itself is
  // named by its unit numbers, 4 for inch and 5 for foot.
  EXPECT_EQ(inchToFeet.Text(), "[IN->FT]");
  EXPECT_EQ(inchToFeet.Current().ToString(), "Length, [4->5]");
}

}  // namespace
}  // namespace expressions
