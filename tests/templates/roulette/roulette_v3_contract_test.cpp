// What `player validate` tells an author about a roulette v3 scene.
#include "templates/roulette/roulette_v3_contract.h"

#include <gtest/gtest.h>

#include "tests/templates/roulette/contract_check.h"

namespace roulette_test {
namespace {

using json = nlohmann::json;

// The object's name and the value field both come from value, so messages that name Item2 concern
// the item with value 2.
json Item(const std::string& value) {
  return {{"name", "Item" + value},
          {"components", {Type("RectTransform"), Type("BoxCollider2D"), {{"type", "RouletteV3Item"}, {"fields", {{"value", value}}}}}},
          {"children", {{{"name", "DefaultImage"}}, {{"name", "HighlightImage"}}, {{"name", "CorrectImage"}}}}};
}

// The v3 answer is a list, so correct may hold several values. It is written as given, including
// duplicates and values that no item has.
json Wheel(const std::vector<std::string>& values, const std::vector<std::string>& correct) {
  json items = json::array();
  for (const auto& value : values) items.push_back(Item(value));
  return {{"name", "Wheel"},
          {"components",
           {Type("RectTransform"), Type("ScrollView"), Type("BoxCollider2D"), Type("AudioSource"),
            {{"type", "RouletteV3Logic"}, {"fields", {{"correctItemsValue", correct}}}}}},
          {"children", {{{"name", "ViewArea"}, {"children", {{{"name", "Content"}, {"children", items}}}}}}}};
}

json Scene(const json& wheel) { return OneStageScene("RouletteV3GameManager", wheel); }

// The call must be qualified: this one-argument function hides the two-argument helper of the
// enclosing namespace.
std::vector<std::string> Check(const json& scene) { return roulette_test::Check(roulette::CheckRouletteV3Contract, scene); }

// Compares whole issue lists, severity included. An answer listed twice is only a warning, while
// the other faulty rows are errors.
TEST(RouletteV3Contract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    json scene;
    std::vector<std::string> expected;
  };
  // Leaves out the severity, since the rows put either error or warning in front.
  const std::string wheel = "scenes/test.json: Stage/Stage1/RouletteItems/Wheel: ";
  json noButton = Scene(Wheel({"1", "2"}, {"2"}));
  // Index 1 is the answer button, as OneStageScene puts RouletteItems first; the wheel itself
  // stays intact.
  noButton["objects"][1]["children"][0]["children"].erase(1);
  json deepItem = Scene(Wheel({"1"}, {"1"}));
  // The path leads to the wheel's own children, so Item2 lands beside ViewArea, one level below
  // the wheel instead of three. Its value is not in the answer, which keeps the depth as the only
  // fault.
  deepItem["objects"][1]["children"][0]["children"][0]["children"][0]["children"].push_back(Item("2"));  // on the wheel
  const Row rows[] = {
      {"a valid scene", Scene(Wheel({"1", "2", "3"}, {"1", "3"})), {}},
      {"a correct value naming no item", Scene(Wheel({"1", "2"}, {"7"})),
       {"error: " + wheel + "correctItemsValue '7' names no active item of this wheel, so the wheel cannot start"}},
      {"a value listed twice", Scene(Wheel({"1", "2"}, {"2", "2"})),
       {"warning: " + wheel + "correctItemsValue lists '2' twice: it is found once, so the stage can never be won"}},
      {"no answer button", noButton,
       {"error: scenes/test.json: Stage/Stage1: needs a child \"AnswerButton\" (the answer is judged when it is pressed)"}},
      {"an item outside the strip's content", deepItem,
       {"error: scenes/test.json: Stage/Stage1/RouletteItems/Wheel/Item2: must sit three levels below its wheel (wheel, "
        "view area, content, item)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Check(row.scene), row.expected);
  }
}

}  // namespace
}  // namespace roulette_test
