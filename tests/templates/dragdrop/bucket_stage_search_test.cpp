// The validator's proof that a bucket stage can always be won, whatever order the child drops in.
#include "templates/dragdrop/bucket_stage_search.h"

#include <gtest/gtest.h>

namespace DragAndDropBucket {
namespace {

using Kind = StageVerdict::Kind;

StageModel::Item Fruit(const char* name, const char* type, int value = 1) { return {name, type, value}; }

TEST(BucketStageSearch, FindsDeadEndsAndProvesWinnableStages) {
  struct Row {
    const char* name;
    StageModel stage;
    Kind expected;
  };
  const Row rows[] = {
      // A banana and the apple in the capacity-3 basket leave the grapes (worth 2) nowhere to go.
      {"grapes worth 2 left with no room",
       {{Fruit("Grapes1", "grapes", 2), Fruit("Banana1", "banana"), Fruit("Apple1", "apple"), Fruit("Banana2", "banana")},
        {{"Basket1", 3, {}}, {"Basket2", 2, {{"banana", 2}}}},
        true,
        false},
       Kind::DeadEnd},
      {"two apples, two bananas, a basket each",
       {{Fruit("Apple1", "apple"), Fruit("Banana1", "banana"), Fruit("Apple2", "apple"), Fruit("Banana2", "banana")},
        {{"Apples", 2, {{"apple", 2}}}, {"Bananas", 2, {{"banana", 2}}}},
        true,
        false},
       Kind::Winnable},
      {"a capacity no sum of values reaches", {{Fruit("A", "apple", 2), Fruit("B", "apple", 2)}, {{"Basket", 3, {}}}, true, false},
       Kind::Unwinnable},
      // A distractor no bucket takes: the item rule can never be met, the space rule still wins.
      {"a distractor with both win rules",
       {{Fruit("Apple", "apple"), Fruit("Stone", "stone")}, {{"Basket", 1, {{"apple", 1}}}}, true, true},
       Kind::Winnable},
      {"a distractor under the item rule only",
       {{Fruit("Apple", "apple"), Fruit("Stone", "stone")}, {{"Basket", 1, {{"apple", 1}}}}, false, true},
       Kind::Unwinnable},
      // A quota of 1 takes an apple worth 2 (a record closes only at exactly its value), so the
      // basket still fills.
      {"a quota overshot by one item", {{Fruit("Apple", "apple", 2)}, {{"Basket", 2, {{"apple", 1}}}}, true, false},
       Kind::Winnable},
      // Two records for one type: the order of the drops decides which record each value charges.
      {"quota records charged in drop order",
       {{Fruit("Big", "apple", 2), Fruit("Small", "apple", 1)}, {{"Basket", 3, {{"apple", 2}, {"apple", 1}}}}, true, false},
       Kind::Winnable},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(static_cast<int>(SearchStage(row.stage).kind), static_cast<int>(row.expected));
  }
}

TEST(BucketStageSearch, ADeadEndNamesTheDropsThatLeadThereAndWhatIsLeft) {
  const StageModel stage{{Fruit("Grapes1", "grapes", 2), Fruit("Banana1", "banana")},
                         {{"Basket1", 2, {}}, {"Basket2", 1, {{"banana", 1}}}},
                         false,
                         true};
  const StageVerdict verdict = SearchStage(stage);
  ASSERT_EQ(verdict.kind, Kind::DeadEnd);
  EXPECT_EQ(verdict.placements, (std::vector<std::pair<std::string, std::string>>{{"Banana1", "Basket1"}}));
  EXPECT_EQ(verdict.leftOver, std::vector<std::string>{"Grapes1"});
}

TEST(BucketStageSearch, AStageTooLargeToSearchIsSaidToBeSo) {
  StageModel stage;
  stage.countBySpace = true;
  for (int i = 0; i < 14; ++i) stage.items.push_back({"Item" + std::to_string(i), "apple", 1});
  for (int b = 0; b < 4; ++b) stage.buckets.push_back({"Basket" + std::to_string(b), 4, {}});
  EXPECT_EQ(SearchStage(stage, 10000).kind, Kind::TooLarge);
}

}  // namespace
}  // namespace DragAndDropBucket
