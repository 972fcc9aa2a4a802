// What `player validate` tells an author about the scenes of both keypad games.
#include "templates/calculator/calculator_contract.h"
#include "templates/calculator/calculator_v2_contract.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/calculator/calculator_exercise_game.h"
#include "tests/templates/calculator/calculator_v2_game.h"

namespace calculator_test {
namespace {

// Loads the scene as content, runs both contract checks on it and returns the findings in the
// order they were added, each with its severity in front. Both checks see each scene, so a scene
// of one game must also draw no finding from the other game's check.
std::vector<std::string> Check(const json& scene) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(std::filesystem::path(__FILE__).parent_path());
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
  // The scene has to load without an issue, so that what is collected below comes from the
  // contract checks. The expectation does not stop the function: a loader issue would also turn up
  // in the returned list.
  EXPECT_EQ(issues.All().size(), 0u);
  calculator::CheckCalculatorContract(content, "scenes/test.json", issues);
  calculatorV2::CheckCalculatorV2Contract(content, "scenes/test.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

// One way to change a valid scene: `spoil` edits it in place, and `expected` is the complete list
// of findings in order, so an empty list means that the scene is accepted.
struct Row {
  const char* name;
  std::function<void(json& scene)> spoil;
  std::vector<std::string> expected;
};

void CheckRows(const json& valid, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row edits its own copy, so its change cannot reach the rows after it.
    json scene = valid;
    row.spoil(scene);
    EXPECT_EQ(Check(scene), row.expected);
  }
}

// In the valid scene A expects 12 with room for two characters and B expects 7 with room for one.
TEST(CalculatorContract, EachFaultOfAnExerciseSceneIsNamedWithItsObject) {
  const json valid = CalcScene({CalcStage(1, {CalcExercise("Ex1", 0, {{"A", 12, 2}})}), CalcStage(2, {CalcExercise("Ex1", 0, {{"B", 7, 1}})})});
  // objects[2] is the board: [0] GameManager, [1] Stage, [2] Keypad
  const auto stages = [](json& s) -> json& { return s["objects"][2]["children"][1]["children"]; };
  // Goes down from Stage1 through its Exercise group, the exercise Ex1 and the Space holder to the
  // first answer space, A.
  const auto space = [&](json& s) -> json& { return stages(s)[0]["children"][0]["children"][0]["children"][0]["children"][0]; };
  const std::string file = "scenes/test.json: ";
  // The indexes follow the builders' order, with the rect as component 0. In a stage the attribute
  // is 1 and the sounds are 2 to 5, so erasing 4 leaves three; in a space the attribute is 3. The
  // keypad holds ten digits, then Del at 10 and Submit at 11. The value 123 has three characters
  // for a limit of 2, while -1 fits the limit but has no key for its sign.
  CheckRows(valid,
            {{"a valid scene", [](json&) {}, {}},
             {"a stage name without a number", [&](json& s) { stages(s)[1]["name"] = "StageTwo"; },
              {"error: " + file + "Board/Stage/StageTwo: a stage's name is \"Stage\" and its number; the game does not start with this one",
               "error: " + file + "Board/Stage: has no Stage2: stages are numbered from 1 without gaps"}},
             {"a stage with three sounds", [&](json& s) { stages(s)[0]["components"].erase(4); },
              {"error: " + file + "Board/Stage/Stage1: needs 4 AudioSources: instruction, winner, loser, optional"}},
             {"a space without its label", [&](json& s) { space(s)["children"].erase(0); },
              {"error: " + file + "Board/Stage/Stage1/Exercise/Ex1/Space/A: needs a child \"SpaceText\" (what was typed)"}},
             {"an answer longer than its space", [&](json& s) { space(s)["components"][3]["fields"]["value"] = 123; },
              {"warning: " + file + "Board/Stage/Stage1/Exercise/Ex1/Space/A: the answer \"123\" is longer than spaceTextLength 2, so it cannot be typed"}},
             {"an answer the keys cannot type", [&](json& s) { space(s)["components"][3]["fields"]["value"] = -1; },
              {"warning: " + file + "Board/Stage/Stage1/Exercise/Ex1/Space/A: the answer \"-1\" cannot be typed with the keys (0, 1, 2, 3, 4, 5, 6, 7, 8, 9)"}},
             {"no submit button", [](json& s) { s["objects"][2]["children"][2]["children"].erase(11); },
              {"error: " + file + "Board/GameManager: the scene has no CalculatorExerciseCompletion, so no answer can be submitted"}}});
}

// Each scene has one exercise with the spaces A and B, three characters each. Their expected texts
// take the place of the letters before the equation is evaluated: A*B with 3 and 4 is read as 3*4
// and gives 12.
TEST(CalculatorV2Contract, EveryEquationIsEvaluatedWithTheExpectedAnswers) {
  const auto scene = [](const std::string& equation, double result, const std::string& a, const std::string& b) {
    return V2Scene({V2Stage(1, {V2Exercise("Exercise1", 0, {{"A", 3, a}, {"B", 3, b}}, equation, result)})});
  };
  const std::string at = "scenes/test.json: CalculatorV2/Stage/Stage1/Exercises/Exercise1";
  struct EquationRow {
    const char* name;
    json scene;
    std::vector<std::string> expected;
  };
  // In the conversion row 2 m become 200 cm, and 50 more make 250. In the rounding row 0.1 + 0.2
  // in doubles is not the double nearest to 0.3, so the exact comparison refuses it.
  const EquationRow rows[] = {
      {"an equation that holds", scene("A*B", 12, "3", "4"), {}},
      {"a unit conversion that holds", scene("A[m->cm]+B", 250, "2", "50"), {}},
      {"an equation that does not give its result", scene("A+B", 12, "3", "4"),
       {"error: " + at + ": with the expected texts the equation \"3+4\" gives 7, not equationsResult 12 (compared exactly), so the exercise cannot be completed"}},
      {"a rounding the exact comparison refuses", scene("A/10+B/10", 0.3, "1", "2"),
       {"error: " + at + ": with the expected texts the equation \"1/10+2/10\" gives 0.30000000000000004, not equationsResult 0.3 (compared exactly), so the exercise cannot be completed"}},
      {"a malformed equation", scene("A+B)", 7, "3", "4"),
       {"error: " + at + ": the equation \"A+B)\" read as \"3+4)\" does not evaluate: "}},
      {"a placeholder the spaces do not replace", scene("A+C", 7, "3", "4"),
       {"warning: " + at + "/B: its name \"B\" does not occur in the equation, so what is typed there is not judged",
        "error: " + at + ": the equation \"A+C\" read as \"3+C\" does not evaluate: "}},
      {"no expected texts", scene("A+B", 7, "", ""),
       {"warning: " + at + ": give every space its expected text in absoluteAnswerValue so that validate can check that \"A+B\" gives 7"}},
      {"an answer too long for its space", scene("A+B", 1003, "1000", "3"),
       {"warning: " + at + "/A: the answer \"1000\" is longer than maxDigits 3, so it cannot be typed"}},
  };
  for (const EquationRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> found = Check(row.scene);
    // The evaluator's own message follows the colon; only the start is fixed here.
    for (std::size_t i = 0; i < found.size() && i < row.expected.size(); ++i) {
      // An expected line that ends in a blank is only a beginning, so the found line is cut to
      // that length first. Lines are paired by index and the lists are still compared whole, so a
      // missing or extra finding fails the row.
      if (row.expected[i].back() == ' ') found[i] = found[i].substr(0, row.expected[i].size());
    }
    EXPECT_EQ(found, row.expected);
  }
}

// The one exercise has no equation and is therefore not arithmetic: its space A is judged by the
// expected text "5".
TEST(CalculatorV2Contract, EachFaultOfTheSceneAndThePopUpIsNamedWithItsObject) {
  const json valid = V2Scene({V2Stage(1, {V2Exercise("Exercise1", 0, {{"A", 2, "5"}})})});
  const std::string file = "scenes/test.json: ";
  // The canvas has the stages as its third child; below them come Stage1 and its Exercises group.
  // The exercise is child 1 there because V2Stage puts a Panel before it.
  const auto exercise = [](json& s) -> json& { return s["objects"][2]["children"][2]["children"][0]["children"][0]["children"][1]; };
  // Component 0 is the rect here too, so the exercise component is 1, a space's attribute is 3 and
  // the pop-up's Animator is 3, with isDisable as its second parameter. Renaming the canvas also
  // changes the path in the finding, which then starts with Board.
  CheckRows(valid,
            {{"a valid scene", [](json&) {}, {}},
             {"no canvas CalculatorV2", [](json& s) { s["objects"][2]["name"] = "Board"; },
              {"error: " + file + "Board/GameManager: the scene needs an object \"CalculatorV2\" with a Canvas (it scales the calculator's drag)"}},
             {"an exercise without a calculator", [&](json& s) { exercise(s)["components"][1]["fields"].erase("calculatorPrefab"); },
              {"error: " + file + "CalculatorV2/Stage/Stage1/Exercises/Exercise1: needs a calculatorPrefab, the calculator its spaces open"}},
             {"a space without its attribute", [&](json& s) { exercise(s)["children"][0]["components"].erase(3); },
              {"error: " + file + "CalculatorV2/Stage/Stage1/Exercises/Exercise1/A: needs a CalculatorV2SpaceAttribute (every child of an exercise is an answer space)"}},
             {"a pop-up without its hide trigger", [](json& s) { s["templates"][0]["components"][3]["fields"]["parameters"].erase(1); },
              {"error: " + file + "#Calculator: the Animator needs the trigger \"isDisable\""}},
             {"an empty expected text", [&](json& s) { exercise(s)["children"][0]["components"][3]["fields"]["absoluteAnswerValue"] = ""; },
              {"warning: " + file + "CalculatorV2/Stage/Stage1/Exercises/Exercise1/A: has no absoluteAnswerValue, so an empty space is taken as right"}}});
}

}  // namespace
}  // namespace calculator_test
