// What `player validate` tells an author about a roulette v2 scene.
#include "templates/roulette/roulette_v2_contract.h"

#include <gtest/gtest.h>

#include "tests/templates/roulette/contract_check.h"

namespace roulette_test {
namespace {

using json = nlohmann::json;

// Builds a wheel whose items sit under ViewArea/Content, each with the same components, and stores
// correct as the correctItem field. Nothing is checked here, so a test can pass an answer that is
// on no item.
json Wheel(const std::string& name, const std::vector<std::string>& items, const std::string& correct) {
  json strip = json::array();
  for (const auto& item : items) {
    strip.push_back({{"name", item},
                     {"components", {Type("RectTransform"), Type("CanvasGroup"), Type("BoxCollider2D"), Type("RouletteV2Item")}}});
  }
  return {{"name", name},
          {"components",
           {Type("RectTransform"), Type("ScrollView"), Type("BoxCollider2D"),
            {{"type", "RouletteV2Logic"}, {"fields", {{"correctItem", correct}}}}}},
          {"children", {{{"name", "Border"}}, {{"name", "ViewArea"}, {"children", {{{"name", "Content"}, {"children", strip}}}}}}}};
}

// Each row expects the exact list of issues, so the valid scene must yield an empty one.
TEST(RouletteV2Contract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    json scene;
    std::vector<std::string> expected;
  };
  json twins = OneStageScene("RouletteV2GameManager", Wheel("Wheel", {"cat", "dog"}, "dog"));
  // The indices follow the order in OneStageScene: the Stage object, its first stage, then
  // RouletteItems. The added wheel is valid in itself, so the shared name is the only fault, and
  // it is reported once for the pair.
  twins["objects"][1]["children"][0]["children"][0]["children"].push_back(Wheel("Wheel", {"sun"}, "sun"));
  // Unlike winValue in the first game, correctItem is matched with its case: Cat does not name the
  // item cat.
  const Row rows[] = {
      {"a valid scene", OneStageScene("RouletteV2GameManager", Wheel("Wheel", {"cat", "dog"}, "dog")), {}},
      {"a correct item that is not on the strip", OneStageScene("RouletteV2GameManager", Wheel("Wheel", {"cat"}, "Cat")),
       {"error: scenes/test.json: Stage/Stage1/RouletteItems/Wheel: correctItem 'Cat' names no item of its strip, so the "
        "stage can never be won"}},
      {"two wheels of one name", twins,
       {"error: scenes/test.json: Stage/Stage1/RouletteItems/Wheel: shares its name with another wheel of the stage; both "
        "would take the same items"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Check(roulette::CheckRouletteV2Contract, row.scene), row.expected);
  }
}

}  // namespace
}  // namespace roulette_test
