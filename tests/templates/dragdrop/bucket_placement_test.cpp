// Which items a bucket takes: capacity, type quotas and the counters that show the fill.
#include <gtest/gtest.h>

#include "tests/templates/dragdrop/bucket_game.h"

namespace bucket_test {
namespace {

// One attempted drop. `accepted` is what the item's HasDone must be afterwards, and a false value
// also means one more wrong answer.
struct Drop {
  const char* type;
  int value;
  bool accepted;
};

// The drops of a row are played in order into the same bucket, so what an earlier drop used up
// decides the later ones.
TEST(BucketPlacement, CapacityAndQuotasDecideEachDrop) {
  struct Row {
    const char* name;
    int maximum;
    // An empty list sets no limit by type, and capacity alone decides.
    Quotas allowed;
    std::vector<Drop> drops;
    // Whether the bucket is done after the last drop. It takes the exact capacity: the row with
    // two quotas ends at 2 of 5 and is not full.
    bool full;
  };
  // In the first row 2 + 2 makes 4, another 2 would make 6 and is refused, and the 1 then reaches
  // 5. In the last row the banana makes 1, the apple worth 2 would make 3 in a bucket of 2, and
  // the apple worth 1 fills it.
  const Row rows[] = {
      {"2 + 2 in 5: a 2 overflows, a 1 fills", 5, {},
       {{"apple", 2, true}, {"apple", 2, true}, {"apple", 2, false}, {"apple", 1, true}}, true},
      {"two quotas of 1 for one type take two and refuse a third", 5, {{"apple", 1}, {"apple", 1}},
       {{"apple", 1, true}, {"apple", 1, true}, {"apple", 1, false}}, false},
      {"a type the bucket does not allow", 2, {{"apple", 2}}, {{"banana", 1, false}, {"apple", 2, true}}, true},
      // A refused item uses none of its quota, so a later item of that type still fits.
      {"an overflowing item of an allowed type leaves its quota", 2, {{"apple", 2}, {"banana", 1}},
       {{"banana", 1, true}, {"apple", 2, false}, {"apple", 1, true}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<json> items;
    for (std::size_t i = 0; i < row.drops.size(); ++i) {
      // Four items stand at x = -6, -4.5, -3 and -1.5, with a gap of 0.6 between their colliders,
      // so a press lands on one item.
      items.push_back(Item("Item" + std::to_string(i), row.drops[i].type, row.drops[i].value, -6.0f + 1.5f * i, 3));
    }
    BucketGame game(Scene(json::object(), {Stage(1, items, {Basket("Basket", 0, -2.5, row.maximum, row.allowed)})}));
    // A running total, compared after every drop, so an accepted item that raised the count would
    // fail as well.
    int wrong = 0;
    for (std::size_t i = 0; i < row.drops.size(); ++i) {
      const std::string item = "Item/Item" + std::to_string(i);
      game.Drop(item, "Space/Basket");
      wrong += row.drops[i].accepted ? 0 : 1;
      EXPECT_EQ(game.ItemAt(item).HasDone, row.drops[i].accepted) << item;
      EXPECT_EQ(game.Manager().falseAnswerCount, wrong) << item;
    }
    EXPECT_EQ(game.BasketAt("Space/Basket").HasDone, row.full);
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

TEST(BucketPlacement, PlacedAndRefusedItemsLookAndSoundAsTheyShould) {
  BucketGame game(Scene(json::object(), {Stage(1, {Item("Apple", "apple", 1, -4, 3), Item("Pear", "pear", 1, -2, 3)},
                                               {Basket("Basket", 2, -2.5, 1, {{"apple", 1}})})}));
  // `auto` makes a copy, so this stays the position from before the drag.
  const auto start = game.At("Item/Pear").transform.Position();
  // The pear has to come first: the bucket holds 1, so the apple fills and closes it, and a later
  // refusal would no longer show that the type was the reason.
  game.Drop("Item/Pear", "Space/Basket");
  const auto& pear = game.ItemAt("Item/Pear");
  EXPECT_FALSE(pear.HasDone);
  EXPECT_EQ(game.At("Item/Pear").transform.Position(), start) << "sprung back";
  EXPECT_TRUE(game.At("Item/Pear").GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "shown again on release";
  EXPECT_TRUE(game.ItemAt("Item/Pear").GetComponent<engine::PolygonCollider2D>()->IsEnabled());
  EXPECT_EQ(game.Clips().back(), "sounds/wrong.wav");
  // One wrong answer is enough to mark the result of stage 1 as not understood.
  EXPECT_FALSE(game.Manager().gameAssestment().assestmentResult.gameResults[0].isUnderstand);

  game.Drop("Item/Apple", "Space/Basket");
  EXPECT_TRUE(game.ItemAt("Item/Apple").HasDone);
  EXPECT_FALSE(game.At("Item/Apple").GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "vanished into the bucket";
  EXPECT_FALSE(game.ItemAt("Item/Apple").GetComponent<engine::PolygonCollider2D>()->IsEnabled());
  EXPECT_EQ(game.Clips().back(), "sounds/drop.wav");
  EXPECT_TRUE(game.BasketAt("Space/Basket").HasDone);
  EXPECT_FALSE(game.At("Space/Basket/backImage").ActiveSelf());
  EXPECT_FALSE(game.BasketAt("Space/Basket").GetComponent<engine::CircleCollider2D>()->IsEnabled()) << "closed when full";
  // Still the pear's one; the accepted apple adds nothing.
  EXPECT_EQ(game.Manager().falseAnswerCount, 1);
}

TEST(BucketPlacement, CountersCountUpOrDownToTheCapacity) {
  // Under reverse counting a bucket starts at its capacity whether or not its counter is shown,
  // and the global counter starts each stage at the sum of the stage's capacities.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "with space counters" : "without space counters");
    const json flags = {{"IsReverseCounting", true}, {"UseSpaceCounter", shown}, {"UseGlobalCounter", true}};
    // Capacities 2 and 3 start the global counter at 5. Two items worth 1 take Basket1 from 2 to 1
    // to 0 and the global counter from 5 to 4 to 3, while Basket2 stays untouched.
    BucketGame game(Scene(flags,
                          {Stage(1, {Item("A", "apple", 1, -6, 3), Item("B", "apple", 1, -4, 3)},
                                 {Basket("Basket1", -3, -2.5, 2), Basket("Basket2", 3, -2.5, 3)})},
                          {Hud()}));
    EXPECT_EQ(game.Shown("GlobalCounter"), "5");
    EXPECT_EQ(game.BasketAt("Space/Basket1").Counter(), 2);
    game.Drop("Item/A", "Space/Basket1");
    EXPECT_EQ(game.BasketAt("Space/Basket1").Counter(), 1);
    // The label is read only when space counters are on; the value from Counter() has to be right
    // in both passes.
    if (shown) {
      EXPECT_EQ(game.At("Space/Basket1/Counter/Label").GetComponent<engine::Text>()->text, "1");
    }
    EXPECT_EQ(game.Shown("GlobalCounter"), "4");
    game.Drop("Item/B", "Space/Basket1");
    EXPECT_TRUE(game.BasketAt("Space/Basket1").HasDone) << "full at exactly 0";
    EXPECT_EQ(game.Shown("GlobalCounter"), "3");
    EXPECT_EQ(game.errors, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace bucket_test
