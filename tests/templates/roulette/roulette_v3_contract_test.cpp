// What `player validate` tells an author about a roulette v3 scene.
#include "templates/roulette/roulette_v3_contract.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_issues.h"
#include "engine/content/content_loader.h"
#include "templates/template_families.h"

namespace {

using json = nlohmann::json;

json Type(const char* type) { return {{"type", type}}; }

json Item(const std::string& value) {
  return {{"name", "Item" + value},
          {"components", {Type("RectTransform"), Type("BoxCollider2D"), {{"type", "RouletteV3Item"}, {"fields", {{"value", value}}}}}},
          {"children", {{{"name", "DefaultImage"}}, {{"name", "HighlightImage"}}, {{"name", "CorrectImage"}}}}};
}

json Wheel(const std::vector<std::string>& values, const std::vector<std::string>& correct) {
  json items = json::array();
  for (const auto& value : values) items.push_back(Item(value));
  return {{"name", "Wheel"},
          {"components",
           {Type("RectTransform"), Type("ScrollView"), Type("BoxCollider2D"), Type("AudioSource"),
            {{"type", "RouletteV3Logic"}, {"fields", {{"correctItemsValue", correct}}}}}},
          {"children", {{{"name", "ViewArea"}, {"children", {{{"name", "Content"}, {"children", items}}}}}}}};
}

json Scene(const json& wheel) {
  const json stage = {{"name", "Stage1"},
                      {"components", {Type("StageAttribute"), Type("AudioSource"), Type("AudioSource"), Type("AudioSource"),
                                      Type("AudioSource")}},
                      {"children",
                       {{{"name", "RouletteItems"}, {"children", {wheel}}},
                        {{"name", "AnswerButton"}, {"components", {Type("RectTransform"), Type("Button")}}}}}};
  return {{"format", 1},
          {"objects",
           {{{"name", "Game"},
             {"children", {{{"name", "GameManager"}, {"components", {Type("RouletteV3GameManager")}}}, {{"name", "Background"}}}}},
            {{"name", "Stage"}, {"children", {stage}}}}}};
}

std::vector<std::string> Check(const json& scene) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(std::filesystem::temp_directory_path());
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
  EXPECT_EQ(issues.All().size(), 0u);
  roulette::CheckRouletteV3Contract(content, "scenes/test.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

TEST(RouletteV3Contract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    json scene;
    std::vector<std::string> expected;
  };
  const std::string wheel = "scenes/test.json: Stage/Stage1/RouletteItems/Wheel: ";
  json noButton = Scene(Wheel({"1", "2"}, {"2"}));
  noButton["objects"][1]["children"][0]["children"].erase(1);
  json deepItem = Scene(Wheel({"1"}, {"1"}));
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
