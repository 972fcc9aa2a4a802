// What `player validate` tells an author about a counting scene.
#include "templates/dragdrop/counting_contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/templates/dragdrop/counting_game.h"

namespace counting_test {
namespace {

// Runs the contract check on a scene given as JSON and returns its issues as text, in the order
// they were reported. The loader and the check share one issue list, so that list must be empty
// after loading for the result to be the check's alone.
std::vector<std::string> Check(const json& scene) {
  engine::ComponentRegistry registry;
  templates::RegisterGameClasses(registry);
  engine::Bundle bundle(SampleBundle());
  engine::ContentIssues issues;
  engine::ContentLoader loader(registry, bundle, issues);
  const engine::SceneContent content = loader.LoadSceneText("scenes/test.json", scene.dump());
  // An EXPECT, because ASSERT returns without a value and cannot be used in a function that
  // returns one. If loading does report something, the check still runs and the loader's issues
  // appear in the result.
  EXPECT_EQ(issues.All().size(), 0u);
  CheckCountingContract(content, "scenes/test.json", issues);
  std::vector<std::string> out;
  for (const auto& issue : issues.All()) {
    // Whatever is not an Error is labelled a warning.
    out.push_back(std::string(issue.severity == engine::ContentIssue::Severity::Error ? "error: " : "warning: ") + issue.Text());
  }
  return out;
}

// objects: [0] camera, [1] Game, [2] Stage; the children of ThreeAndTwo: [0..4] apples, [5] A,
// [6] B, [7] CounterA, [8] CounterB. An apple's components: picture, body, item; a space's:
// body, attribute.
json& StageOf(json& scene, int index = 0) { return scene["objects"][2]["children"][index]; }
// Looks in the first stage and returns a reference into the scene, so assigning to the result or
// erasing from it changes the scene itself. Erasing a child or component shifts those behind it,
// so indices hold only until the first erase.
json& ChildOf(json& scene, int index) { return StageOf(scene)["children"][index]; }

// The start of the text for issues on the first stage; the rows append an object's path or the
// message to it.
const std::string at = "scenes/test.json: Stage/Stage1";

// The whole list is compared, so a row fails on a missing issue, an extra one or a different
// order.
TEST(CountingContract, EachFaultIsNamedWithItsObject) {
  struct Row {
    const char* name;
    // Works on a scene built anew for its row, so no fault carries over to the next.
    std::function<void(json& scene)> spoil;
    std::vector<std::string> expected;
  };
  // Some faults bring a second issue. Renaming Stage2 to StageTwo also leaves number 2 missing,
  // and an apple without its tag leaves four items worth 1 for targets that add up to 3 + 2 = 5,
  // so the stage can no longer be won.
  const Row rows[] = {
      {"a valid scene", [](json&) {}, {}},
      {"no background music", [](json& s) { s["objects"][1]["children"][0]["components"].erase(0); },
       {"error: scenes/test.json: Game/GameManager: needs an AudioSource (the background music, lowered while an instruction "
        "plays)"}},
      {"a stage saved inactive", [](json& s) { StageOf(s, 1)["active"] = false; },
       {"error: scenes/test.json: Stage/Stage2: is saved inactive (or under an inactive parent), so the game cannot find it "
        "when it starts; save it active (the game hides it itself when it must)"}},
      {"a gap in the numbers", [](json& s) { StageOf(s, 1) = Renamed(StageOf(s, 1), "Stage3"); },
       {"error: scenes/test.json: Game/GameManager: no stage is named Stage2: stages are numbered 1 to 2 without a gap, and the "
        "game stops at the missing one"}},
      {"a name without a number", [](json& s) { StageOf(s, 1) = Renamed(StageOf(s, 1), "StageTwo"); },
       {"error: scenes/test.json: Stage/StageTwo: is tagged \"Stage\" but its name is not \"Stage\" followed by its number",
        "error: scenes/test.json: Game/GameManager: no stage is named Stage2: stages are numbered 1 to 2 without a gap, and the "
        "game stops at the missing one"}},
      {"three sounds and short keys",
       [](json& s) {
         // Removes one of the four sounds. The components behind it move up by one, so the one
         // that holds counterAudioKey is at index 3 in the next line.
         StageOf(s)["components"].erase(3);
         // Three keys for five clips cause three issues: the lengths differ, "one" is not a plain
         // decimal number, and "1" occurs twice.
         StageOf(s)["components"][3]["fields"]["counterAudioKey"] = {"1", "one", "1"};
       },
       {"error: " + at + ": needs four AudioSources: instruction, winner, loser and the counter's voice",
        "error: " + at + ": counterAudio has 5 clips but counterAudioKey only 3 keys",
        "warning: " + at + ": the counterAudioKey \"one\" is never spoken: a count is looked up in plain decimal (\"3\")",
        "error: " + at + ": counterAudioKey holds \"1\" twice"}},
      {"an item without its picture, body or held look",
       [](json& s) {
         // The sprite field is cleared before the body is erased, and the picture stays component
         // 0 throughout. Without its children the item also loses its held look, which makes three
         // errors for one object.
         json& apple = ChildOf(s, 0);
         apple["components"][0]["fields"].erase("sprite");
         apple["components"].erase(1);
         apple.erase("children");
       },
       {"error: " + at + "/Apple1: needs a SpriteRenderer with a sprite: the item's collider is made from it, and without one it "
        "cannot be picked up",
        "error: " + at + "/Apple1: needs a RigidBody2D (it follows the pointer as a body)",
        "error: " + at + "/Apple1: needs a first child with a SpriteRenderer (the look of a held item)"}},
      {"an untagged item", [](json& s) { ChildOf(s, 1)["tag"] = "Untagged"; },
       {"error: " + at + "/Apple2: carries a DragDropCountingItem but is not tagged \"Item\", so its stage is judged without it",
        "warning: " + at + ": its items (worth 1, 1, 1, 1) cannot be shared out so that every space reaches its target (3, 2), "
        "and every item is counted before the stage is judged, so the stage cannot be won"}},
      {"a space without its marker or label",
       [](json& s) {
         // Child 2 of the space is its WinMarker, and component 1 is the attribute that names the
         // label.
         json& space = ChildOf(s, 5);
         space["children"].erase(2);
         space["components"][1]["fields"].erase("counterText");
       },
       {"error: " + at + "/A: needs its counterText label",
        "error: " + at + "/A: needs a child \"WinMarker\" (an item is counted when it touches it)"}},
      {"a highlight without images, on a space without a body",
       [](json& s) {
         // Child 0 is the BackImage and component 0 the body. They lie in separate lists, so the
         // order of the two erases does not matter.
         json& space = ChildOf(s, 6);
         space["children"].erase(0);
         space["components"].erase(0);
       },
       {"error: " + at + "/B: needs a child \"BackImage\" (lit up by its DragDropCountingCollisionEvent)",
        "warning: " + at + "/B: has no RigidBody2D: the colliders of its WinMarker and its DragDropCountingCollisionEvent then "
        "touch each other, and the space is lit up from the start"}},
      {"a counter canvas without its label",
       [](json& s) {
         // Built apart and then added, so the counters of A and B stay whole and the error names
         // CounterC alone.
         json counter = Counter("C");
         counter.erase("children");
         StageOf(s)["children"].push_back(counter);
       },
       {"error: " + at + "/CounterC: is a counter canvas with a CanvasScaler, so it needs its label as its first child"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Two stages, so that a gap or a bad name in the numbering can be made by changing the second
    // one.
    json scene = Scene({ThreeAndTwo(1), ThreeAndTwo(2)});
    row.spoil(scene);
    EXPECT_EQ(Check(scene), row.expected);
  }
}

// Every item has to go somewhere and every space has to reach its target exactly, so an equal sum
// is necessary but not enough. Values 1, 3, 2, 3 fit targets 4 and 5 as 1 + 3 and 2 + 3. Values 2,
// 2, 2 add up to the 6 that targets 3 and 3 need, yet no group of twos makes 3.
TEST(CountingContract, AStageMustBeWinnableBySharingOutAllItsItems) {
  struct Row {
    const char* name;
    std::vector<int> values;
    std::vector<int> targets;
    // A part of the message, not all of it; the start is checked separately.
    const char* warning;  // none when the stage can be won
  };
  const Row rows[] = {
      {"three and two of five ones", {1, 1, 1, 1, 1}, {3, 2}, nullptr},
      {"cards of one, three, two and three for four and five", {1, 3, 2, 3}, {4, 5}, nullptr},
      {"an item worth nothing goes anywhere", {0, 2, 1}, {2, 1}, nullptr},
      {"one item too few", {1, 1, 1, 1}, {3, 2}, "items (worth 1, 1, 1, 1) cannot be shared out"},
      {"the right sum that cannot be split", {3, 3}, {4, 2}, "items (worth 3, 3) cannot be shared out"},
      {"a target no item fits", {2, 2, 2}, {3, 3}, "items (worth 2, 2, 2) cannot be shared out"},
      {"no items", {}, {3}, "has no items, so it is never judged and the game cannot go past it"},
      {"no spaces", {1}, {}, "has no spaces, so its items cannot be counted and the stage is never judged"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<json> children;
    for (std::size_t i = 0; i < row.values.size(); ++i) {
      children.push_back(Item("Item" + std::to_string(i), row.values[i], -6.0f + 2.0f * static_cast<float>(i)));
    }
    for (std::size_t i = 0; i < row.targets.size(); ++i) {
      // Spaces are named by letter: i = 0 gives "A" and i = 1 gives "B". The space and its counter
      // get the same letter.
      const std::string name(1, static_cast<char>('A' + i));
      children.push_back(Space("Stage1", name, row.targets[i], -4.0f + 4.0f * static_cast<float>(i)));
      children.push_back(Counter(name));
    }
    const std::vector<std::string> issues = Check(Scene({Stage(1, children)}));
    if (!row.warning) {
      EXPECT_EQ(issues, std::vector<std::string>{});
    } else {
      // An ASSERT, because the lines below read issues[0], which an empty list does not have.
      ASSERT_EQ(issues.size(), 1u);
      EXPECT_NE(issues[0].find(row.warning), std::string::npos) << issues[0];
      // rfind with position 0 can match only at the very start, so this tests that the issue is a
      // warning about the first stage itself and not about one of its children.
      EXPECT_EQ(issues[0].rfind("warning: " + at + ": ", 0), 0u) << issues[0];
    }
  }
}

}  // namespace
}  // namespace counting_test
