// What `player validate` tells an author about a scene of the first roulette game.
#include "templates/roulette/roulette_contract.h"

#include <gtest/gtest.h>

#include "tests/templates/roulette/contract_check.h"

namespace roulette_test {
namespace {

using json = nlohmann::json;

// Builds a scene that holds one stage and one wheel. With the defaults it should satisfy the
// contract, so a test row breaks it through one argument only: winValue goes unchanged into the
// RouletteLogic fields, and withSelector decides whether the Selector child exists.
json Scene(const std::string& winValue, bool withSelector = true) {
  const json rect = Type("RectTransform");
  // The strip offers the names 1, 2 and 3, one in each of its three groups, so a winValue of 2 has
  // a match and 7 has none.
  json wheelChildren = {
      {{"name", "WinMarker"},
       {"components", {rect, Type("Image"), Type("Button")}},
       {"children", {{{"name", "Fill"}, {"components", {rect, Type("Image")}}}}}},
      {{"name", "ItemContainer"},
       {"children",
        {{{"name", "ItemTop"}, {"children", {{{"name", "1"}}}}},
         {{"name", "ItemCenter"}, {"children", {{{"name", "2"}}}}},
         {{"name", "ItemBottom"}, {"children", {{{"name", "3"}}}}}}}},
      {{"name", "Background"}}};
  if (withSelector) wheelChildren.push_back({{"name", "Selector"}, {"components", {rect}}});
  const json wheel = {{"name", "Wheel"},
                      {"components", {rect, Type("ScrollView"), {{"type", "RouletteLogic"}, {"fields", {{"winValue", winValue}}}}}},
                      {"children", wheelChildren}};
  json stage = {{"name", "Stage1"},
                {"components", {Type("RouletteStageAttribute"), Type("AudioSource"), Type("AudioSource"), Type("AudioSource"),
                                Type("AudioSource")}},
                {"children", {{{"name", "RouletteContainer"}, {"children", {wheel}}}}}};
  return {{"format", 1},
          {"objects",
           {{{"name", "Game"}, {"children", {{{"name", "GameManager"}, {"components", {Type("RouletteGameManager")}}}, {{"name", "Background"}}}}},
            {{"name", "Stage"}, {"children", {stage}}}}}};
}

// Each row compares the complete list of issues, so an additional message fails a row just as a
// missing one does. The valid scene passes " 2 " with its spaces, which must still match the item
// named 2.
TEST(RouletteContract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    json scene;
    std::vector<std::string> expected;
  };
  // Reports locate an object by the names from the root down, so this prefix has to follow the
  // nesting that Scene builds.
  const std::string wheel = "error: scenes/test.json: Stage/Stage1/RouletteContainer/Wheel: ";
  const Row rows[] = {
      {"a valid scene, the answer matched trimmed and in any case", Scene(" 2 "), {}},
      {"an answer on no item", Scene("7"), {wheel + "winValue '7' names no item of its strip, so the stage can never be won"}},
      {"no selector", Scene("2", false), {wheel + "needs a child \"Selector\""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Check(roulette::CheckRouletteContract, row.scene), row.expected);
  }
}

}  // namespace
}  // namespace roulette_test
