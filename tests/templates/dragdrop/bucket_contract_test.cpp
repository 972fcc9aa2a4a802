// What `player validate` tells an author about a bucket scene.
#include "templates/dragdrop/bucket_contract.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/templates/dragdrop/contract_check.h"
#include "tests/templates/dragdrop/bucket_game.h"

namespace bucket_test {
namespace {

// Returns the findings as finished lines, each with severity, scene file, object path and message,
// so tests compare exactly what an author reads.
std::vector<std::string> Check(const json& scene) {
  return dragdrop_test::CheckScene(scene, SampleBundle(), DragAndDropBucket::CheckBucketContract);
}

// Deletes the first entry with that value from one of the object's lists. Components are matched
// by their type, everything else by name.
void Remove(json& object, const std::string& key, const std::string& value) {
  json& list = object[key];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it).value(key == "components" ? "type" : "name", "") == value) {
      // Erasing invalidates the iterator, so the function returns at once and later duplicates
      // stay.
      list.erase(it);
      return;
    }
  }
  // A row that names something absent fails here; otherwise it would quietly check an unspoiled
  // scene. FAIL leaves only this helper, so the row's comparison still runs.
  FAIL() << "no " << value;
}

// Starts from a scene that passes without findings and breaks one thing per row. Missing or
// inactive parts are reported as errors, while scenes that are complete but can't be won get a
// warning.
TEST(BucketContract, EachFaultIsNamedWithItsObject) {
  // Everything optional is switched on, so that the timer, pop-up and counter become required and
  // their absence can be reported.
  const json flags = {{"CountBySpace", true}, {"UseTimer", true}, {"UseGlobalCounter", true}, {"UseSpaceCounter", true}};
  // Two items and a basket with room for 2, so the stage can just be won. Raising the capacity to
  // 3 is enough to make it unwinnable.
  const auto stage = [] {
    return Stage(1, {Item("Apple", "apple", 1, -4, 3), Item("Pear", "pear", 1, -2, 3)}, {Basket("Basket", 2, -2.5, 2)}, 30);
  };
  struct Row {
    const char* name;
    // Edits the scene in place through child indices: under the Stage object, child 0 is Stage1,
    // whose child 0 holds the items and child 1 the baskets. Changing the order in which the scene
    // helpers add children or components breaks these paths.
    std::function<void(json& scene)> spoil;
    // The complete list in order, not a selection. Saving the HUD inactive, for instance, must
    // give three errors, for Timer, PopUp and GlobalCounter in that sequence.
    std::vector<std::string> expected;
  };
  // objects: [0] camera, [1] Game, [2] Stage, [3] HUD
  const Row rows[] = {
      {"a valid scene", [](json&) {}, {}},
      {"no Item", [](json& s) { Remove(s["objects"][2]["children"][0], "children", "Item"); },
       {"error: scenes/test.json: Stage/Stage1: needs a child \"Item\" (the stage's items)"}},
      {"an item without a collider",
       [](json& s) { Remove(s["objects"][2]["children"][0]["children"][0]["children"][0], "components", "PolygonCollider2D"); },
       {"error: scenes/test.json: Stage/Stage1/Item/Apple: needs a PolygonCollider2D (for presses and contacts)"}},
      {"an item without a body",
       [](json& s) { Remove(s["objects"][2]["children"][0]["children"][0]["children"][1], "components", "RigidBody2D"); },
       {"error: scenes/test.json: Stage/Stage1/Item/Pear: needs a RigidBody2D"}},
      {"a bucket without its wall",
       [](json& s) { Remove(s["objects"][2]["children"][0]["children"][1]["children"][0], "children", "WallBasket"); },
       {"error: scenes/test.json: Stage/Stage1/Space/Basket: needs a child \"WallBasket\" (the wall that pushes items back)"}},
      {"no timer", [](json& s) { Remove(s["objects"][3], "children", "Timer"); },
       {"error: scenes/test.json: Game/GameManager: UseTimer needs an object \"Timer\" with a Timer"}},
      {"no pop-up", [](json& s) { Remove(s["objects"][3], "children", "PopUp"); },
       {"error: scenes/test.json: Game/GameManager: UseTimer needs an object \"PopUp\" with a PopUp"}},
      {"a capacity the items cannot fill",
       [](json& s) { s["objects"][2]["children"][0]["children"][1]["children"][0]["components"][3]["fields"]["maximumItem"] = 3; },
       {"warning: scenes/test.json: Stage/Stage1: no order of drops wins this stage (won when every bucket is full)"}},
      {"a quota that keeps the bucket from filling",
       [](json& s) {
         // The quota admits one apple and doesn't list the pear, so the basket ends with 1 of the
         // 2 items it needs and never fills.
         s["objects"][2]["children"][0]["children"][1]["children"][0]["components"][3]["fields"]["allowedItems"] =
             json::array({{{"itemName", "apple"}, {"maxValue", 1}}});
       },
       {"warning: scenes/test.json: Stage/Stage1: no order of drops wins this stage (won when every bucket is full)"}},
      {"a bucket without its opening",
       [](json& s) { Remove(s["objects"][2]["children"][0]["children"][1]["children"][0], "components", "CircleCollider2D"); },
       {"error: scenes/test.json: Stage/Stage1/Space/Basket: needs a collider of its own, its opening (a CircleCollider2D): "
        "without one no item reaches the bucket"}},
      {"an item without its sound source",
       [](json& s) { Remove(s["objects"][2]["children"][0]["children"][0]["children"][0], "components", "AudioSource"); },
       {"error: scenes/test.json: Stage/Stage1/Item/Apple: needs an AudioSource (played when it is picked up; its clip may be empty)"}},
      {"a bucket without its sound source",
       [](json& s) { Remove(s["objects"][2]["children"][0]["children"][1]["children"][0], "components", "AudioSource"); },
       {"error: scenes/test.json: Stage/Stage1/Space/Basket: needs an AudioSource (played when it takes an item; its clip may be empty)"}},
      {"a timer without its sound source", [](json& s) { s["objects"][3]["children"][0]["components"].erase(2); },
       {"error: scenes/test.json: HUD/Timer: needs an AudioSource (the time-up sound)"}},
      {"a pop-up saved inactive", [](json& s) { s["objects"][3]["children"][2]["active"] = false; },
       {"error: scenes/test.json: HUD/PopUp: is saved inactive (or under an inactive parent), so the game cannot find it when "
        "it starts; save it active (the game hides it itself when it must)"}},
      {"the HUD saved inactive", [](json& s) { s["objects"][3]["active"] = false; },
       {"error: scenes/test.json: HUD/Timer: is saved inactive (or under an inactive parent), so the game cannot find it when "
        "it starts; save it active (the game hides it itself when it must)",
        "error: scenes/test.json: HUD/PopUp: is saved inactive (or under an inactive parent), so the game cannot find it when "
        "it starts; save it active (the game hides it itself when it must)",
        "error: scenes/test.json: HUD/GlobalCounter: is saved inactive (or under an inactive parent), so the game cannot find "
        "it when it starts; save it active (the game hides it itself when it must)"}},
      {"no completion rule", [](json& s) { s["objects"][1]["children"][0]["components"][0]["fields"]["CountBySpace"] = false; },
       {"warning: scenes/test.json: Game/GameManager: neither CountBySpace nor CountByItem is set, so no stage can be won"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, so one row's damage can't carry over into the next.
    json scene = Scene(flags, {stage()}, {Hud()});
    row.spoil(scene);
    // Comparing whole lists also catches extra findings, such as a second message caused by the
    // same fault.
    EXPECT_EQ(Check(scene), row.expected);
  }
}

// The object is called Stage as in a bucket scene, but carries no components. The name alone must
// not trigger the contract, or scenes of other templates would be flooded with errors about
// missing items and baskets.
TEST(BucketContract, ScenesOfOtherTemplatesAreLeftAlone) {
  EXPECT_EQ(Check({{"format", 1}, {"objects", json::array({{{"name", "Stage"}}})}}), std::vector<std::string>{});
}

}  // namespace
}  // namespace bucket_test
