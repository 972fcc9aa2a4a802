/*
 * Checks the assessment report as JSON and the events of UnityPlayerEvents. The report is filled
 * by hand, turned into text and stored in the world's preferences, so no game manager is needed.
 * The event test raises each event directly and looks at what the subscribers received.
 */
#include "framework/game_assestment.h"

#include <gtest/gtest.h>

#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "framework/record_game_template.h"
#include "framework/score_contract.h"
#include "framework/unity_player_events.h"

namespace framework {
namespace {

TEST(GameAssestment, JsonOfThreeStagesWithAWrongAnswerInStageTwo) {
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  RecordGameTemplate(world.Preferences()).SetTemplateType(RecordGameTemplate::InteractiveTouchV2);
  GameAssestment assessment;
  // The template type travels through the preferences: the recorder wrote it under this key two
  // lines above.
  assessment.assestmentResult.templateType = world.Preferences().GetString(RecordGameTemplate::key);
  assessment.assestmentResult.stageCount = 3;
  for (int i = 1; i <= 3; ++i) assessment.assestmentResult.gameResults.push_back({i, true});
  // The list starts at index 0 and stage numbers at 1, so index 1 is stage 2.
  assessment.assestmentResult.gameResults[1].isUnderstand = false;
  assessment.AssestmentResultToJson(world, assessment.assestmentResult);
  const char* expected =
      R"({"templateType":"interactive_touch_v2","stageCount":3,"gameResults":[{"stageNum":1,"isUnderstand":true},)"
      R"({"stageNum":2,"isUnderstand":false},{"stageNum":3,"isUnderstand":true}]})";
  EXPECT_EQ(assessment.jsonResult, expected);
  // One call both fills jsonResult and stores the same text in the preferences. The comparison is
  // exact, so the order of the fields matters.
  EXPECT_EQ(world.Preferences().GetString("gameAssestment"), expected);
  EXPECT_EQ(engine::ToJson(ScoreContract{30}), R"({"score":30})");
}

TEST(UnityPlayerEvents, QuitAndInstructionReachTheirSubscribers) {
  UnityPlayerEvents hub;
  hub.UnityQuitApplication();  // no subscriber: nothing happens
  int quits = 0;
  hub.UnityQuit.Add([&] { ++quits; });
  engine::SceneObject button("instruction");
  engine::Ref<engine::SceneObject> handed;
  hub.ReplaceInstruction.Add([&](std::shared_ptr<const engine::AudioClip>, engine::Ref<engine::SceneObject> b, std::string) { handed = b; });
  hub.UnityQuitApplication();
  hub.ReplaceGameInstruction(nullptr, engine::Ref<engine::SceneObject>(button));
  EXPECT_EQ(quits, 1);
  // Compares addresses: the subscriber must get a reference to this very object.
  EXPECT_EQ(handed.Get(), &button);
}

}  // namespace
}  // namespace framework
