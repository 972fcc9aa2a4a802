// What `player validate` tells an author about a touch v2 scene.
#include "templates/touch/interactive_touch_v2_contract.h"

#include <gtest/gtest.h>

#include "tests/templates/touch/touch_contract.h"
#include "tests/templates/touch/touch_v2_game.h"

namespace touch_test {
namespace {

// Every scene in these tests goes through the touch v2 check alone, and the whole list of messages
// is compared, so an extra message or a different order fails a test too.
std::vector<std::string> Check(const json& scene) { return CheckWith(IntTouchV2::CheckInteractiveTouchV2Contract, scene); }

const char* kManager = "InteractiveTouchV2GameManager";

// The first half builds a scene with all that the three flags ask for and expects no message. The
// second half breaks one stage, strips another down to its name and passes no overlays, so that
// each fault has to show up under the path of the object it belongs to.
TEST(TouchV2Contract, TheFlagsPartsAreRequiredAndEachFaultIsNamedWithItsObject) {
  const json flags = {{"useTimer", true}, {"useCounterText", true}, {"useResetButton", true}};
  std::vector<json> hud = TimerAndPopUp();
  hud.push_back(CounterText());
  hud.push_back(ResetButtonObject());
  EXPECT_EQ(Check(Scene(kManager, flags, {V2Stage(1, {V2Item("A", true)})}, hud)), std::vector<std::string>{});

  json item = V2Item("A", true);
  // ParticleSystem is fourth in the list that V2Item passes, yet its index here is 4, because
  // Element puts one component in front of the listed ones.
  item["components"].erase(item["components"].begin() + 4);  // the particle system
  json stage = V2Stage(1, {item});
  stage["components"].erase(stage["components"].begin() + 4);  // the wrong sound
  // Stage2 has neither components nor children, so it is faulted for both its StageAttribute and
  // its Item child. With no overlays passed, useTimer alone gives two messages, one for the Timer
  // and one for the PopUp. The stage messages are expected before those of the GameManager.
  EXPECT_EQ(Check(Scene(kManager, flags, {stage, {{"name", "Stage2"}}})),
            (std::vector<std::string>{
                "error: scenes/test.json: Stage/Stage1: needs four AudioSources for its StageAttribute: instruction, winner, correct, wrong",
                "error: scenes/test.json: Stage/Stage1/Item/A: needs a ParticleSystem (sparkles when tapped)",
                "error: scenes/test.json: Stage/Stage2: needs a StageAttribute (its winner, correct and wrong sounds)",
                "error: scenes/test.json: Stage/Stage2: needs a child \"Item\" (the stage's items)",
                "error: scenes/test.json: Game/GameManager: useCounterText needs an object \"CounterText\" with a Text",
                "error: scenes/test.json: Game/GameManager: useResetButton needs an object \"ResetButton\" with a Button",
                "error: scenes/test.json: Game/GameManager: useTimer needs a sibling \"Timer\" with a Timer",
                "error: scenes/test.json: Game/GameManager: useTimer needs a sibling \"PopUp\" with a PopUp",
            }));
}

// These scenes have the parts they need but can be pointless to play, so the messages are
// warnings, not errors.
TEST(TouchV2Contract, AStageThatItsRuleCannotWinIsWarnedAbout) {
  struct Row {
    const char* name;
    json flags;
    json container;
    std::vector<json> items;
    std::vector<std::string> expected;
  };
  const std::string at = "warning: scenes/test.json: Stage/Stage1/Item: ";
  // For the target 10, the values 4, 8 and 6 work because 4 + 6 = 10. With 4, 8 and 3 the possible
  // sums are 3, 4, 7, 8, 11, 12 and 15, so 10 is out of reach.
  const std::vector<Row> rows = {
      {"a target some items reach", {{"winByCounter", true}}, {{"counterAnswerValue", 10}},
       {V2Item("A", true, 4), V2Item("B", true, 8), V2Item("C", true, 6)}, {}},
      {"a target no items reach", {{"winByCounter", true}}, {{"counterAnswerValue", 10}},
       {V2Item("A", true, 4), V2Item("B", true, 8), V2Item("C", true, 3)},
       {at + "no set of the items' values adds up to the target 10, so the stage cannot be won"}},
      {"more touches than correct items", {{"winByMaxTouch", true}}, {{"itemMaxTouch", 3}},
       {V2Item("A", true), V2Item("B", true), V2Item("W", false)},
       {at + "itemMaxTouch 3 taps cannot all be on the 2 correct items, so the stage cannot be won"}},
      {"no correct item", json::object(), json::object(), {V2Item("W", false)},
       {at + "no item is correct, so the first tap wins the stage"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Check(Scene(kManager, row.flags, {V2Stage(1, row.items, row.container)})), row.expected);
  }
}

// This scene has no stages at all, and still no message is expected: the check goes by the type of
// the game manager.
TEST(TouchV2Contract, OtherGamesAreLeftAlone) {
  EXPECT_EQ(Check(Scene("BucketGameManager", json::object(), {})), std::vector<std::string>{});
}

}  // namespace
}  // namespace touch_test
