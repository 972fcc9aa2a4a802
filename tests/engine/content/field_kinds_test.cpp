/*
 * Loads one Gadget per case from JSON text and compares its fields and the collected messages with
 * what was written. Values that fit must arrive without a message, in each of the accepted forms.
 * A value that does not fit is reported with the path of its field, and the field keeps its
 * default. Inside lists and records a fault costs only the entry it concerns, and reading goes on
 * behind it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/engine/content/content_fixtures.h"

namespace engine {
namespace {

using testing::At;
using testing::ContentTest;
using testing::Gadget;
using testing::Mood;
using testing::Quota;

// The gadget pointer leads into scene, so the two travel together and the pointer is good only
// while scene lives. It stays null when loading gave no scene, which is why the tests assert on it
// before use.
struct Loaded {
  std::unique_ptr<Scene> scene;
  const Gadget* gadget = nullptr;
};

// One Gadget on an object "Item" with the given fields (JSON members).
Loaded LoadGadget(ContentTest& t, const std::string& fields) {
  // Only the scene is moved out of the temporary SceneContent; the rest of it is gone after this
  // statement.
  Loaded loaded{t.Load(R"([{"name": "Item", "components": [{"type": "Gadget", "fields": {)" + fields + "}}]}]").scene};
  if (loaded.scene) loaded.gadget = loaded.scene->RootAt(0).GetComponent<Gadget>().Get();
  return loaded;
}

TEST(FieldKinds, ReadsEveryKind) {
  ContentTest t;
  const Loaded loaded = LoadGadget(t, R"(
      "flag": true, "count": -4, "big": 9007199254740993, "small": 255, "speed": 0.25, "precise": 0.1,
      "label": "héllo", "size": [3, 4], "offset": {"x": 1, "y": 2, "z": 3}, "tint": "#FF000080",
      "mood": "Furious", "words": ["a", "b"], "grid": [[1, 2], [], [3]],
      "quota": {"itemName": "apple", "maxValue": 2},
      "quotas": [{"itemName": "pear"}, {"maxValue": 0}])");
  const Gadget* g = loaded.gadget;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(t.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, -4);
  // This number is 2^53 + 1. A double would round it to 9007199254740992, so a detour through
  // double shows up here.
  EXPECT_EQ(g->big, 9007199254740993) << "integers are not read through a double";
  EXPECT_EQ(g->small, 255);
  EXPECT_EQ(g->speed, 0.25f);
  // 0.1 has no exact binary form, so the comparison holds only if the value was never narrowed to
  // a float.
  EXPECT_EQ(g->precise, 0.1);
  EXPECT_EQ(g->label, "héllo");
  EXPECT_EQ(g->size, (Vec2{3, 4}));
  EXPECT_EQ(g->offset, (Vec3{1, 2, 3}));
  EXPECT_EQ(g->tint, (Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(g->mood, Mood::Furious);
  EXPECT_EQ(g->words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(g->grid, (std::vector<std::vector<int>>{{1, 2}, {}, {3}}));
  EXPECT_EQ(g->quota.itemName, "apple");
  EXPECT_EQ(g->quota.maxValue, 2);
  ASSERT_EQ(g->quotas.size(), 2u);
  // Each record starts as its constructor makes it; what is stored wins, what is not stays.
  EXPECT_EQ(g->quotas[0].itemName, "pear");
  EXPECT_EQ(g->quotas[0].maxValue, 10);
  // Content cannot set counter: a message in a later test lists itemName and maxValue as the
  // fields of Quota. The 5 can therefore come only from the constructor.
  EXPECT_EQ(g->quotas[0].counter, 5);
  EXPECT_EQ(g->quotas[1].maxValue, 0);
}

TEST(FieldKinds, AcceptsTheOtherWrittenForms) {
  struct Row {
    const char* fields;
    std::function<bool(const Gadget&)> check;
  };
  // 4.0 passes as an integer because it has no fraction, while 2.5 is refused in the next test. A
  // missing z reads as 0 and a missing alpha as 1, and the members of the object form may come in
  // any order.
  const Row rows[] = {
      {R"("count": 4.0)", [](const Gadget& g) { return g.count == 4; }},
      {R"("offset": [1, 2])", [](const Gadget& g) { return g.offset == Vec3{1, 2, 0}; }},
      {R"("offset": {"y": 2, "x": 1})", [](const Gadget& g) { return g.offset == Vec3{1, 2, 0}; }},
      {R"("size": {"x": 5, "y": 6})", [](const Gadget& g) { return g.size == Vec2{5, 6}; }},
      {R"("tint": "#00ff00")", [](const Gadget& g) { return g.tint == Color{0, 1, 0, 1}; }},
      {R"("tint": [0.5, 0.25, 0])", [](const Gadget& g) { return g.tint == Color{0.5f, 0.25f, 0, 1}; }},
      {R"("tint": {"r": 0, "g": 0, "b": 1, "a": 0.5})", [](const Gadget& g) { return g.tint == Color{0, 0, 1, 0.5f}; }},
      {R"("speed": 3)", [](const Gadget& g) { return g.speed == 3; }},
      {R"("big": -9223372036854775808)", [](const Gadget& g) { return g.big == INT64_MIN; }},
      {R"("words": [])", [](const Gadget& g) { return g.words.empty(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields);
    // A new ContentTest for each row keeps the messages of one row out of the next.
    ContentTest t;
    const Loaded loaded = LoadGadget(t, row.fields);
    const Gadget* g = loaded.gadget;
  ASSERT_NE(g, nullptr);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{});
    EXPECT_TRUE(row.check(*g));
  }
}

TEST(FieldKinds, RefusesValuesThatDoNotFitAndKeepsTheDefault) {
  struct Row {
    const char* fields;
    const char* message;  // after "scenes/test.json: Item: "
  };
  // Integers are held to the range of the field's own type, so 3000000000 fails for count and -1
  // for small. The value 18446744073709551615 is beyond signed 64 bits and must still be quoted
  // unchanged. An offset may lack z but not x and y, so z alone is refused.
  const Row rows[] = {
      {R"("flag": "yes")", R"(Gadget.flag: expected true or false, got "yes")"},
      {R"("count": 2.5)", "Gadget.count: expected an integer, got 2.5"},
      {R"("count": 3000000000)", "Gadget.count: integer 3000000000 is outside -2147483648..2147483647"},
      {R"("count": 18446744073709551615)", "Gadget.count: integer 18446744073709551615 is outside -2147483648..2147483647"},
      {R"("count": null)", "Gadget.count: expected an integer, got null"},
      {R"("small": -1)", "Gadget.small: integer -1 is outside 0..255"},
      {R"("speed": "fast")", R"(Gadget.speed: expected a number, got "fast")"},
      {R"("speed": 1e300)", "Gadget.speed: number 1e+300 is too large for a float"},
      {R"("label": 5)", "Gadget.label: expected a string, got 5"},
      {R"("label": ["a"])", "Gadget.label: expected a string, got an array"},
      {R"("size": [1, 2, 3])", "Gadget.size: expected a 2D vector [x, y]"},
      {R"("offset": {"x": 1, "w": 2})", "Gadget.offset: expected a 3D vector [x, y, z]; 'w' is not a number member of it"},
      {R"("offset": {"z": 1})", "Gadget.offset: expected a 3D vector [x, y, z]"},
      {R"("tint": "#12345")", R"(Gadget.tint: expected a colour "#RRGGBB" or "#RRGGBBAA", got "#12345")"},
      {R"("tint": [1, 0])", "Gadget.tint: expected a colour \"#RRGGBB[AA]\" or [r, g, b, a] from 0 to 1"},
      {R"("mood": "Happy")", R"(Gadget.mood: expected one of Calm, Angry, Furious, got "Happy")"},
      {R"("mood": 1)", "Gadget.mood: expected one of Calm, Angry, Furious, got 1"},
      {R"("words": "a")", R"(Gadget.words: expected a list [...], got "a")"},
      {R"("quota": [])", "Gadget.quota: expected an object {...} of Quota, got an array"},
  };
  // Comparing with a newly constructed Gadget, not with literals, keeps the checks valid when a
  // default changes. All listed fields are compared in each row, so a bad value that spilled into
  // a neighbour would be noticed.
  const Gadget defaults;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fields);
    ContentTest t;
    const Loaded loaded = LoadGadget(t, row.fields);
    const Gadget* g = loaded.gadget;
  ASSERT_NE(g, nullptr);
    EXPECT_EQ(t.Messages(), std::vector<std::string>{std::string("error: scenes/test.json: Item: ") + row.message});
    EXPECT_EQ(g->flag, defaults.flag);
    EXPECT_EQ(g->count, defaults.count);
    EXPECT_EQ(g->small, defaults.small);
    EXPECT_EQ(g->speed, defaults.speed);
    EXPECT_EQ(g->label, defaults.label);
    EXPECT_EQ(g->size, defaults.size);
    EXPECT_EQ(g->offset, defaults.offset);
    EXPECT_EQ(g->tint, defaults.tint);
    EXPECT_EQ(g->mood, defaults.mood);
    EXPECT_EQ(g->words, defaults.words);
  }
}

TEST(FieldKinds, FaultsInsideListsAndRecordsKeepTheRest) {
  ContentTest t;
  const Loaded loaded = LoadGadget(t, R"(
      "words": ["a", 3, "c"],
      "quota": {"itemName": "x", "bogus": 1},
      "quotas": [{"maxValue": "x", "itemName": "kept"}],
      "grid": [[1], ["no"]])");
  const Gadget* g = loaded.gadget;
  ASSERT_NE(g, nullptr);
  // Each path leads to the innermost faulty place, such as grid[1][0], and the messages follow the
  // order of the text.
  EXPECT_EQ(t.Messages(), (std::vector<std::string>{
                              "error: scenes/test.json: Item: Gadget.words[1]: expected a string, got 3",
                              "error: scenes/test.json: Item: Gadget.quota.bogus: unknown field (Quota has itemName, maxValue)",
                              R"(error: scenes/test.json: Item: Gadget.quotas[0].maxValue: expected an integer, got "x")",
                              R"(error: scenes/test.json: Item: Gadget.grid[1][0]: expected an integer, got "no")",
                          }));
  // A faulty item keeps its place with an empty value, here an empty string and 0 in grid below,
  // so the items after it keep their index.
  EXPECT_EQ(g->words, (std::vector<std::string>{"a", "", "c"}));
  EXPECT_EQ(g->quota.itemName, "x");
  ASSERT_EQ(g->quotas.size(), 1u);
  EXPECT_EQ(g->quotas[0].maxValue, 10);
  // itemName stands after the faulty maxValue in the text, so this shows that the rest of the
  // record is still read.
  EXPECT_EQ(g->quotas[0].itemName, "kept");
  EXPECT_EQ(g->grid, (std::vector<std::vector<int>>{{1}, {0}}));
}

}  // namespace
}  // namespace engine
