// What `player validate` tells an author about a platformer scene.
#include "templates/platformer/platformer_contract.h"

#include "tests/support/scene_check.h"
#include "tests/templates/platformer/platformer_game.h"

namespace platformer_test {
namespace {

std::vector<std::string> Check(const json& scene) {
  return test_support::CheckScene(platformer::CheckPlatformerContract, scene, SampleSounds());
}

// The indices follow the order in which Scene and Stage build: object 3 is the root Stage, its
// child 0 is Stage1, and the children returned are Background 0, PlatformerItems 1, Checker 2 and
// Controls 3. The reference points into the scene, so edits through it change that scene.
json& StageChildren(json& scene) { return scene["objects"][3]["children"][0]["children"]; }

TEST(PlatformerContract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    json scene;
    std::vector<std::string> expected;  // each found in one issue, in order
  };
  const std::string stage = "scenes/test.json: Stage/Stage1";
  // Lists P0 and P1 only, so the count is short and no listed platform carries the C; that is why
  // this scene expects two issues.
  json shortList = Scene({{"ABC", "CAB", false, 2}});
  json longList = Scene({{"ABC", "CAB"}});
  // Components start with the RectTransform, so index 1 is the PlatformerItemsAttribute. Only its
  // word shrinks to two letters; items still lists three platforms.
  longList["objects"][3]["children"][0]["children"][1]["children"][0]["components"][1]["fields"]["word"] = "AB";
  json noSpeed = Scene({{"ABC", "CAB"}});
  StageChildren(noSpeed)[1]["children"][1]["components"][2]["fields"]["parameters"] = json::array();
  json noBackground = Scene({{"ABC", "CAB", true}});
  StageChildren(noBackground).erase(0);
  json buttonUp = Scene({{"ABC", "CAB"}});
  // Right is copied next to Controls before it is erased from it, which moves the button up one
  // level. The copy goes to the end, so index 3 still means Controls.
  StageChildren(buttonUp).push_back(StageChildren(buttonUp)[3]["children"][1]);
  StageChildren(buttonUp)[3]["children"].erase(1);
  json renamed = Scene({{"ABC", "CAB"}});
  renamed["objects"][2]["children"][0]["name"] = "Manager";
  const Row rows[] = {
      {"a valid scene", Scene({{"ABC", "CAB", true}}), {}},
      {"a letter of the word on no platform", Scene({{"ABX", "CAB"}}),
       {"error: " + stage + "/Checker: no platform carries the letter 'C' of the word 'CAB', so the word can never be spelt"}},
      {"fewer platforms listed than letters", shortList,
       {"error: " + stage + "/PlatformerItems/Items: lists 2 platforms for the 3 letters of its word 'ABC'",
        "error: " + stage + "/Checker: no platform carries the letter 'C'"}},
      {"more platforms than letters", longList, {"warning: " + stage + "/PlatformerItems/Items: lists 3 platforms for the 2 letters"}},
      {"an empty word to spell", Scene({{"ABC", ""}}), {"error: " + stage + "/Checker: value is empty"}},
      {"a character without the speed parameter", noSpeed,
       {"error: " + stage + "/PlatformerItems/PlayerActor: its Animator needs a float parameter \"speed\""}},
      {"parallax without a background", noBackground, {"error: " + stage + ": needs a child \"Background\""}},
      {"a button one level below the stage", buttonUp,
       {"error: " + stage + "/Right: holds a PlatformerButtonRight that is not two levels below its stage",
        "error: " + stage + ": needs a PlatformerButtonRight two levels below it"}},
      {"the manager elsewhere", renamed, {"error: scenes/test.json: Game/Manager: the PlatformerGameManager must be on the object named"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<std::string> issues = Check(row.scene);
    // Fatal, because the loop below indexes expected by the number of issues.
    ASSERT_EQ(issues.size(), row.expected.size()) << (issues.empty() ? "" : issues.front());
    // rfind at position 0 gives 0 only when the issue starts with the expected text, so a row may
    // hold just the beginning of a message.
    for (std::size_t i = 0; i < issues.size(); ++i) EXPECT_EQ(issues[i].rfind(row.expected[i], 0), 0u) << issues[i];
  }
}

}  // namespace
}  // namespace platformer_test
