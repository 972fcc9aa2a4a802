// What `player validate` tells an author about an end-quiz battle scene.
#include "templates/endquiz/end_quiz_contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/templates/endquiz/endquiz_game.h"

namespace endquiz_test {
namespace {

// Loads the scene through the real content loader and then runs the contract check on the result.
// Both write to the same issue list, and the severity is put in front of each text so that a row
// can tell an error from a warning.
std::vector<std::string> Check(const json& scene) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(SampleBundle());
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/battle.json", scene.dump());
  // The loader must have nothing to report, or its issues would be mixed with those of the
  // contract check.
  EXPECT_EQ(issues.All().size(), 0u);
  endQuizBattle::CheckEndQuizContract(content, "scenes/battle.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

// Each row breaks a valid scene in one place and lists all the messages expected. Whole lists are
// compared, so a second message caused by the same change fails the row too.
TEST(EndQuizContract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;
  };
  // objects[1] is EndQuizBattle: [0] GameManager, [1] BattleUI, [2] PlayerBattleStation, [3] EnemyBattleStation;
  // BattleUI: [0] PlayerHUD, [1] EnemyHUD, [2] PopUp, [3] QuestionUI, [4] IntroDialog.
  const auto battle = [](json& s) -> json& { return s["objects"][1]["children"]; };
  // The edits go by position, so a change in the order of children or components in BattleScene
  // must be followed here. Ui() puts the RectTransform first, which is why the scripts of
  // IntroDialog and QuestionUI are components[1].
  const Row rows[] = {
      {"a valid scene", [](json&) {}, {}},
      {"the battle elsewhere", [&](json& s) { battle(s)[0]["name"] = "Manager"; },
       {"error: scenes/battle.json: EndQuizBattle/Manager: holds the EndQuizBattleSystem but is not \"EndQuizBattle/GameManager\", "
        "where the battle's parts look for it"}},
      {"no place for the answers' web view", [&](json& s) { battle(s)[1]["children"][3]["children"][2]["children"].erase(2); },
       {"error: scenes/battle.json: EndQuizBattle/BattleUI/QuestionUI/PlayerDialog: needs a child \"Webview\" (the battle finds "
        "QuestionUI/PlayerDialog/Webview)"}},
      {"more health than hearts", [&](json& s) { battle(s)[2]["children"][0]["components"][0]["fields"]["maxHealth"] = 4; },
       {"error: scenes/battle.json: EndQuizBattle/PlayerBattleStation/Unit: maxHealth: 4 health for 3 hearts"}},
      {"a fighter short of sounds",
       [&](json& s) {
         // The unit holds its script, its animator and then five sounds; dropping the last
         // component leaves four sounds.
         json& components = battle(s)[3]["children"][0]["components"];
         components.erase(components.size() - 1);
       },
       {"error: scenes/battle.json: EndQuizBattle/EnemyBattleStation/Unit: needs five AudioSources: attack, damage, win, lose, "
        "status"}},
      {"no intro dialogue", [&](json& s) { battle(s)[1]["children"][4]["components"][1]["fields"]["dialogOptions"] = json::array(); },
       {"error: scenes/battle.json: EndQuizBattle/BattleUI/IntroDialog: dialogOptions: needs one intro dialogue or more"}},
      {"two questions of its own", [&](json& s) {
         // Each erase moves the rest down, so erasing index 0 three times takes five questions to
         // two, one short of the three needed.
         json& questions = battle(s)[1]["children"][3]["components"][1]["fields"]["questionSet"];
         questions.erase(0);
         questions.erase(0);
         questions.erase(0);
       },
       {"warning: scenes/battle.json: EndQuizBattle/BattleUI/QuestionUI: questionSet: 2 questions of its own: without the host's, "
        "a battle needs three or more"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh scene for each row keeps one row's damage out of the next.
    json scene = BattleScene({});
    row.spoil(scene);
    EXPECT_EQ(Check(scene), row.expected);
  }
}

}  // namespace
}  // namespace endquiz_test
