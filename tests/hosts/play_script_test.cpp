/*
 * Feeds JSON text to PlayScript::Parse and checks the steps or the error that come out; no world
 * is created and no script is run. Accepted scripts are checked through the fields of ScriptStep,
 * several of which serve more than one kind of step. Rejected ones must throw ScriptError with a
 * message that lets the script's writer find the mistake.
 */
#include "hosts/script/play_script.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

TEST(PlayScript, ParsesEveryStepKind) {
  // The steps stay in script order, so the indexes below follow this text: 0 is the wait, 7 the
  // drag, 14 the last key.
  const PlayScript script = PlayScript::Parse(R"({"format":1,"steps":[
    {"wait":1.5},{"frames":3},{"tap":"Stage/Stage1/Item"},{"press":{"world":[1,-2.5]}},
    {"move":{"screen":[640,360]}},{"release":true},{"release":"Space"},
    {"drag":{"from":"Item","to":{"world":[2,1]},"frames":20}},
    {"message":{"object":"SpeechToText","method":"GetSpeechResult","arg":"satu dua"}},
    {"setString":{"key":"GameStatus","value":"pause"}},{"setInt":{"key":"falseCount_key","value":-1}},
    {"deleteKey":"GameStatus"},{"quit":true},{"key":"Enter"},{"key":{"name":"Tab","until":"Item"}}]})");
  // Fatal on a mismatch, because the checks below index steps up to 14 and the loop reads kinds at
  // the same index.
  ASSERT_EQ(script.steps.size(), 15u);
  using K = ScriptStep::Kind;
  const K kinds[] = {K::Wait, K::Frames, K::Tap, K::Press, K::Move, K::Release, K::Release,
                     K::Drag, K::Message, K::SetString, K::SetInt, K::DeleteKey, K::Quit, K::Key, K::Key};
  for (std::size_t i = 0; i < script.steps.size(); ++i) EXPECT_EQ(script.steps[i].kind, kinds[i]) << i;
  EXPECT_DOUBLE_EQ(script.steps[0].seconds, 1.5);
  EXPECT_EQ(script.steps[2].target->path, "Stage/Stage1/Item");
  EXPECT_EQ(script.steps[3].target->kind, ScriptTarget::Kind::World);
  EXPECT_EQ(script.steps[3].target->point, (engine::Vec2{1, -2.5f}));
  EXPECT_EQ(script.steps[4].target->kind, ScriptTarget::Kind::Screen);
  // {"release":true} names no place, so its target stays empty, whereas {"release":"Space"} on the
  // next line carries a path.
  EXPECT_FALSE(script.steps[5].target);
  EXPECT_EQ(script.steps[6].target->path, "Space");
  EXPECT_EQ(script.steps[7].frames, 20);
  EXPECT_EQ(script.steps[7].to->point, (engine::Vec2{2, 1}));
  EXPECT_EQ(script.steps[8].text, "satu dua");
  EXPECT_EQ(script.steps[10].number, -1);
  EXPECT_EQ(script.steps[13].text, "Enter");
  EXPECT_FALSE(script.steps[13].target);
  // A key step keeps the key's name in text, the field that holds the argument of a message step;
  // "until" goes to target, which a plain key leaves empty.
  EXPECT_EQ(script.steps[14].text, "Tab");
  EXPECT_EQ(script.steps[14].target->path, "Item");
}

TEST(PlayScript, AKeyIsHeldForFramesButNotAlsoPressedUntilAnObjectHasTheFocus) {
  const PlayScript script = PlayScript::Parse(R"({"format":1,"steps":[{"key":{"name":"Left","hold":24}}]})");
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.steps[0].text, "Left");
  // "hold" is stored in frames, as a drag's length is. It must be at least 1, and it excludes
  // "until", since each of them decides when the key step ends.
  EXPECT_EQ(script.steps[0].frames, 24);
  for (const char* text : {R"({"format":1,"steps":[{"key":{"name":"Left","hold":0}}]})",
                           R"({"format":1,"steps":[{"key":{"name":"Left","hold":2,"until":"Item"}}]})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(PlayScript::Parse(text), ScriptError);
  }
}

TEST(PlayScript, RejectsMalformedScriptsWithTheStepNamed) {
  // Each row pairs a script with a fragment its error must contain. Steps are numbered from 1, so
  // the bad second wait is "step 2". 1e400 is too large for a double and fails as JSON, while
  // 3000000000 is valid JSON but exceeds the 32-bit maximum of 2147483647.
  const std::pair<const char*, const char*> rows[] = {
      {"not json", "not JSON"},
      {"[]", "JSON object"},
      {R"({"steps":[]})", "format"},
      {R"({"format":2,"steps":[]})", "format"},
      {R"({"format":1})", "steps"},
      {R"({"format":1,"steps":[{"jump":1}]})", "step 1: unknown step"},
      {R"({"format":1,"steps":[{"wait":1},{"wait":-1}]})", "step 2"},
      {R"({"format":1,"steps":[{"wait":1e400}]})", "not JSON"},
      {R"({"format":1,"steps":[{"frames":1.5}]})", "whole number"},
      {R"({"format":1,"steps":[{"tap":""}]})", "empty"},
      {R"({"format":1,"steps":[{"tap":{"world":[1]}}]})", "[x, y]"},
      {R"({"format":1,"steps":[{"drag":{"from":"a"}}]})", "\"to\""},
      {R"({"format":1,"steps":[{"drag":{"from":"a","to":"b","frames":0}}]})", "at least one"},
      {R"({"format":1,"steps":[{"message":{"object":"a"}}]})", "method"},
      {R"({"format":1,"steps":[{"setInt":{"key":"k","value":3000000000}}]})", "32-bit"},
      {R"({"format":1,"steps":[{"wait":1,"frames":2}]})", "one member"},
      {R"({"format":1,"steps":[{"quit":1}]})", "\"quit\" takes true"},
      {R"({"format":1,"steps":[{"key":"F1"}]})", "unknown key"},
      {R"({"format":1,"steps":[{"key":{"name":"Tab","until":{"world":[0,0]}}}]})", "names an object"},
  };
  for (const auto& [text, expected] : rows) {
    SCOPED_TRACE(text);
    try {
      PlayScript::Parse(text);
      // Reached only if Parse accepts the text. It doesn't end the test, so the remaining rows
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hosts
