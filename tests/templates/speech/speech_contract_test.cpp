// What `player validate` tells an author about a speech scene.
#include "templates/speech/speech_contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/templates/speech/speech_game.h"

namespace speech_test {
namespace {

// Loads the scene through the real registry, sample bundle and loader, then hands the result to
// the contract check, returning each issue as one string with its severity in front. Loader and
// check share one issue list, so the zero expected before the check is what ties the returned
// strings to the contract alone. That expectation does not stop the test: if loading fails, its
// issues also turn up in the result.
std::vector<std::string> Check(const json& scene) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(SampleBundle());
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
  EXPECT_EQ(issues.All().size(), 0u);
  SpeechToText::CheckSpeechContract(content, "scenes/test.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

TEST(SpeechContract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;
  };
  // objects: [0] camera, [1] Game, [2] Stage, [3] SpeechToText, [4] Speech, [5] the handler
  const auto sentence = [](json& s) -> json& { return s["objects"][2]["children"][0]["components"][5]["fields"]["answerWords"]; };
  const Row rows[] = {
      {"a valid scene", [](json&) {}, {}},
      {"no marker", [](json& s) { s["objects"][3]["name"] = "Speech2Text"; },
       {"error: scenes/test.json: Game/GameManager: the game needs an object \"SpeechToText\" (the marker that makes the "
        "launcher add the speech handler)"}},
      {"the panel saved inactive", [](json& s) { s["objects"][4]["active"] = false; },
       {"error: scenes/test.json: Speech: is saved inactive (or under an inactive parent), so the game cannot find it by name"}},
      {"two bars",
       [](json& s) {
         json& bars = s["objects"][4]["children"][1]["children"];
         // The default panel has four bars, so erasing the first two leaves two, one short of the
         // three required.
         bars.erase(bars.begin(), bars.begin() + 2);
       },
       {"error: scenes/test.json: Speech/Visualizer: needs three bars or more as its children"}},
      {"four gains", [](json& s) { s["objects"][4]["components"][2]["fields"]["barsSensitivity"] = {1, 2, 3, 4}; },
       {"error: scenes/test.json: Speech: barsSensitivity: needs exactly three gains, one per moving bar"}},
      {"another AnswerButton first",
       [](json& s) { s["objects"][2]["children"][0]["children"][0]["name"] = "AnswerButton"; },
       {"error: scenes/test.json: Stage/Stage1: needs a child \"QuestionText\" (the sentence's label)",
        "error: scenes/test.json: Stage/Stage1/AnswerButton: is found before Speech/AnswerButton, so the speech handler "
        "would listen to it"}},
      {"an empty sentence", [&](json& s) { sentence(s) = ""; },
       {"error: scenes/test.json: Stage/Stage1: has an empty answerWords: there is nothing to read"}},
      {"two blanks in a row", [&](json& s) { sentence(s) = "Saya  suka"; },
       {"warning: scenes/test.json: Stage/Stage1: answerWords: \"Saya  suka\" has blanks at an end or two in a row; "
        "recognised speech never has, so the stage cannot be won"}},
      {"the manager elsewhere", [](json& s) { s["objects"][1]["children"][0]["name"] = "Manager"; },
       {"error: scenes/test.json: Game/Manager: holds the SpeechToTextGameManager but is not named \"GameManager\", where the "
        "speech panel looks for it"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row spoils a fresh scene, so faults cannot add up from row to row. Whole lists are
    // compared, which fixes the number and order of messages as well as their wording: renaming
    // the stage's label gives two errors, the missing label first and the button clash second.
    json scene = Scene({"Saya suka apel"});
    row.spoil(scene);
    EXPECT_EQ(Check(scene), row.expected);
  }
}

}  // namespace
}  // namespace speech_test
