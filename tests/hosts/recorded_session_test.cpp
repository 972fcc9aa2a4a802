// A recorded window session: written by the recorder, read back by the script parser, replayed
// frame by frame by the script runner.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/access_modes.h"
#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "hosts/script/play_script.h"
#include "hosts/script/script_recorder.h"
#include "hosts/script/script_runner.h"

namespace hosts {
namespace {

using PointerKind = RecordedPointer::Kind;

// Round trip from recorder calls through JSON to the parser. Events belong to the frame that the
// next EndFrame closes, so those before the first EndFrame are in frame 0.
TEST(RecordedSession, WhatTheRecorderWritesReadsBackExactly) {
  ScriptRecorder recorder;
  recorder.ScreenSize(1280, 720);
  recorder.Pointer({PointerKind::Move, -1, {0.1f, 719.5f}});
  // A third has no finite binary or decimal form, so the exact comparison of durations below holds
  // only if the JSON carries enough digits to restore the same double.
  recorder.EndFrame(1.0 / 3.0);
  recorder.Pointer({PointerKind::Down, 2, {640, 360}});
  // The quotes inside the argument make the JSON writer escape them and the parser undo it.
  recorder.Message("SpeechToText", "GetSpeechResult", "satu \"dua\"");
  recorder.Key(engine::FocusKey::Previous);
  recorder.Switch();
  recorder.EndFrame(0.016766087);
  recorder.Quit();
  recorder.EndFrame(0);
  recorder.Pointer({PointerKind::Up, -1, {1, 1}});  // after the last frame: never reached the game

  const PlayScript script = PlayScript::Parse(recorder.Json());
  ASSERT_EQ(script.steps.size(), 1u);
  ASSERT_EQ(script.steps[0].kind, ScriptStep::Kind::Recorded);
  const RecordedFrames& read = script.steps[0].recorded;
  EXPECT_EQ(read.durations, recorder.Recorded().durations);
  // Two events in frame 0 (screen size, move), four in frame 1 (down, message, key, switch) and
  // the quit in frame 2. The pointer release made after the last EndFrame is left out of the JSON.
  ASSERT_EQ(read.events.size(), 7u);
  for (std::size_t i = 0; i < read.events.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordedEvent& a = read.events[i];
    const RecordedEvent& b = recorder.Recorded().events[i];
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.pointer.kind, b.pointer.kind);
    EXPECT_EQ(a.pointer.id, b.pointer.id);
    EXPECT_EQ(a.pointer.position, b.pointer.position);
    EXPECT_EQ(a.arg, b.arg);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.key, b.key);
  }
  // The loop doesn't compare method, so it is checked here against the literal.
  EXPECT_EQ(read.events[3].method, "GetSpeechResult");
  EXPECT_EQ(read.events[5].kind, RecordedEvent::Kind::Switch);
  EXPECT_EQ(read.events[6].kind, RecordedEvent::Kind::Quit);
  EXPECT_EQ(read.events[6].frame, 2u);
}

TEST(RecordedSession, RejectsMalformedRecordingsWithTheStepNamed) {
  // Each row is one step with a single mistake. With one recorded frame the only valid index is 0,
  // so frame 1 is out of range; the "frame order" row has two frames so that both its indexes are
  // valid and only their order is wrong.
  const std::pair<const char*, const char*> rows[] = {
      {R"({"recorded":[]})", "takes {\"frames\""},
      {R"({"recorded":{"frames":[0.1,-1]}})", "0 to 10 seconds"},
      {R"({"recorded":{"frames":["0.1"]}})", "0 to 10 seconds"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":1,"quit":true}]}})", "index the recorded frames"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":-1,"quit":true}]}})", "index the recorded frames"},
      {R"({"recorded":{"frames":[0.1,0.1],"events":[{"frame":1,"quit":true},{"frame":0,"quit":true}]}})", "frame order"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0}]}})", "one member"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"jump":1}]}})", "unknown recorded event"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"mouseDown":[1]}]}})", "[x, y]"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"touchDown":[1,2]}]}})", "\"id\""},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"touchUp":{"id":-2,"at":[1,2]}}]}})", "touch id"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"screenSize":[-5,3]}]}})", "screenSize"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"message":{"object":"a"}}]}})", "method"},
      {R"({"recorded":{"frames":[0.1],"events":{}}})", "must be an array"},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"key":"Jump"}]}})", "unknown key \"Jump\""},
      {R"({"recorded":{"frames":[0.1],"events":[{"frame":0,"switch":1}]}})", "\"switch\" takes true"},
      {R"({"switch":false})", "\"switch\" takes true or {\"until\""},
      {R"({"switch":{"until":{"world":[1,2]}}})", "\"until\" names an object"},
  };
  for (const auto& [step, expected] : rows) {
    SCOPED_TRACE(step);
    try {
      // The harmless wait comes first so that the bad step is the second, which shows that the
      // number in the error is the step's real position.
      PlayScript::Parse(std::string(R"({"format":1,"steps":[{"wait":0},)") + step + "]}");
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("step 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

// Replays four frames of different lengths and samples the world after each one, to show that
// durations and events land on the frame they were recorded for.
TEST(RecordedSession, ReplayGivesEachFrameItsDurationAndItsInput) {
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  const PlayScript script = PlayScript::Parse(R"({"format":1,"steps":[{"recorded":{
    "frames":[0.01,0.02,0.03,0.04],
    "events":[{"frame":1,"screenSize":[800,600]},{"frame":1,"touchDown":{"id":3,"at":[10,20]}},
              {"frame":3,"quit":true}]}}]})");
  std::vector<float> durations;
  std::vector<bool> down;
  ScriptRunner::Hooks hooks;
  // The samples are taken after Step, so each entry shows the state that frame left behind.
  hooks.step = [&] {
    world.Step();
    durations.push_back(world.GetTime().deltaTime);
    down.push_back(engine::InputSystem::Of(world).Pointers().IsPrimaryDown());
  };
  hooks.ready = [] { return true; };
  ScriptRunner runner(world, script, hooks);
  EXPECT_TRUE(runner.Run(60));
  EXPECT_EQ(durations, (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f}));
  // The touch recorded for frame 1 is already down in that frame's own sample, and stays down as
  // no release follows. The quit in frame 3 doesn't cut that frame off: there are still four
  // entries.
  EXPECT_EQ(down, (std::vector<bool>{false, true, true, true}));
  // The first frame's 0.01 isn't in the sum: deltaTime reports it, but the clock starts at 0 on
  // that frame, so time ends at 0.09 and not 0.10.
  EXPECT_DOUBLE_EQ(world.GetTime().time, 0.02 + 0.03 + 0.04);
  EXPECT_EQ(world.Screen().width, 800);
  EXPECT_EQ(engine::InputSystem::Of(world).Pointers().PrimaryId(), 3);
}

// The limit given to Run has to be tested between the frames of a step, not just between steps: at
// 60 frames a second, a million frames would last over four hours. The drag uses screen points
// because the world has no objects to name.
TEST(ScriptRunner, TheTimeBoundHoldsInsideALongStep) {
  const char* rows[] = {
      R"({"format":1,"steps":[{"frames":1000000}]})",
      R"({"format":1,"steps":[{"drag":{"from":{"screen":[10,10]},"to":{"screen":[600,400]},"frames":1000000}}]})",
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    engine::WorldOptions options;
    options.echoLog = false;
    engine::World world(options);
    ScriptRunner::Hooks hooks;
    hooks.step = [&] { world.Step(); };
    hooks.ready = [] { return true; };
    ScriptRunner runner(world, PlayScript::Parse(row), hooks);
    EXPECT_FALSE(runner.Run(1));
    // A little room above 1, as the frame that crosses the limit is run in full.
    EXPECT_LT(world.GetTime().time, 1.1) << "frames ran on past the bound";
  }
}

// The world is empty, so the scan can't reach Stage/Nowhere. The step must give up with one logged
// error and let the script go on, instead of using up the 60 seconds given to Run.
TEST(ScriptRunner, ASwitchWaitingForAnObjectTheScanNeverReachesIsAnErrorNotAHang) {
  engine::WorldOptions options;
  options.echoLog = false;
  engine::World world(options);
  engine::AccessModes::Of(world) = engine::AccessModes::Parse("switch");
  std::vector<std::string> errors;
  world.Log().AddHandler([&](const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error) errors.push_back(message);
  });
  // Negative means not seen yet. The hook stores the time of the first frame on which the "after"
  // key exists, which tells when the second step had run.
  double setAt = -1;
  ScriptRunner::Hooks hooks;
  hooks.step = [&] {
    world.Step();
    if (setAt < 0 && world.Preferences().HasKey("after")) setAt = world.GetTime().time;
  };
  hooks.ready = [] { return true; };
  // The closing one-frame step makes sure the world is stepped after the key is written, so the
  // hook can notice it.
  ScriptRunner runner(world, PlayScript::Parse(R"({"format":1,"steps":[{"switch":{"until":"Stage/Nowhere"}},
    {"setString":{"key":"after","value":"yes"}},{"frames":1}]})"), hooks);
  runner.Run(60);
  // Comparing the whole list also rules out a second error, such as one repeated on each frame of
  // the wait.
  EXPECT_EQ(errors, (std::vector<std::string>{"script step 1: the scan never reached that object"}));
  EXPECT_GT(setAt, 0);
  EXPECT_LT(setAt, 10) << "a round of the scan at most, then the next step";
}

}  // namespace
}  // namespace hosts
