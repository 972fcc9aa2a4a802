/*
 * Drives routines through a real world, one fixed frame at a time, and checks when their steps
 * run. The routine bodies append labels stamped with the current frame number, so comparing
 * strings checks both order and timing. A test first steps the world into frame 1, then starts
 * routines and steps further. The later tests end a routine early, by a stop, an inactive or
 * destroyed owner or an exception, and check how many the world still counts.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::TestWorld;

// Runs a routine body given by the test and records frame numbers at each step.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  // Builds entries such as "tick@3", where the number is the world's frame count when the step
  // ran.
  std::string Stamp(const std::string& what) {
    return what + "@" + std::to_string(GetWorld().GetTime().frameCount);
  }
  Routine Waits(double seconds) {
    steps.push_back(Stamp("begin"));
    co_await WaitSeconds(seconds);
    steps.push_back(Stamp("after " + std::to_string(seconds)));
  }
  Routine Frames() {
    steps.push_back(Stamp("a"));
    co_await NextFrame();
    steps.push_back(Stamp("b"));
    co_await NextFrame();
    steps.push_back(Stamp("c"));
  }
  // Holds the caller's flag by reference across suspensions, so the flag must outlive the routine.
  Routine Until(const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
    steps.push_back(Stamp("flag"));
  }
  Routine Inner() {
    steps.push_back(Stamp("inner start"));
    co_await WaitSeconds(0.1);
    steps.push_back(Stamp("inner end"));
  }
  Routine Outer() {
    co_await Inner();
    steps.push_back(Stamp("outer after inner"));
  }
  Routine WaitFor(RoutineHandle other) {
    co_await other;
    steps.push_back(Stamp("other ended"));
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back(Stamp("tick"));
      co_await NextFrame();
    }
  }
};

struct Fixture {
  TestWorld t;
  // Initialised from t.world, so it has to stay declared after t.
  Runner& runner = t.world.CreateObject("R").AddComponent<Runner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) t.world.Step();
  }
};

TEST(Routine, WaitsResumeOnTheRightFrame) {
  struct Row {
    double seconds;
    std::vector<std::string> expected;
  };
  // Frames are 1/60 s; started in frame 1 at time 0.
  const std::vector<Row> rows = {
      {0.0, {"begin@1", "after 0.000000@2"}},
      {-1.0, {"begin@1", "after -1.000000@2"}},
      {1.0 / 60.0, {"begin@1", "after 0.016667@2"}},
      {0.5, {"begin@1", "after 0.500000@31"}},
      {1.0, {"begin@1", "after 1.000000@61"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seconds);
    Fixture f;
    f.Frames(1);
    f.runner.StartRoutine(f.runner.Waits(row.seconds));
    // Enough frames for the longest wait, which ends at frame 61.
    f.Frames(70);
    EXPECT_EQ(f.runner.steps, row.expected);
  }
}

TEST(Routine, FirstStepRunsInsideStartThenOneStepPerFrame) {
  Fixture f;
  f.Frames(1);
  f.runner.StartRoutine(f.runner.Frames());
  EXPECT_EQ(f.runner.steps, (std::vector<std::string>{"a@1"}));
  f.Frames(3);
  EXPECT_EQ(f.runner.steps, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
  EXPECT_EQ(f.t.world.Routines().Count(), 0u);
}

TEST(Routine, WaitUntilAndWaitingForOtherRoutines) {
  Fixture f;
  f.Frames(1);
  bool flag = false;
  f.runner.StartRoutine(f.runner.Until(flag));
  f.runner.StartRoutine(f.runner.Outer());
  const RoutineHandle ticker = f.runner.StartRoutine(f.runner.Forever());
  f.runner.StartRoutine(f.runner.WaitFor(ticker));
  // Ends after frame 3, so the flag and the stop below first show their effect in frame 4.
  f.Frames(2);
  flag = true;
  f.runner.StopRoutine(ticker);
  f.Frames(10);
  const auto& s = f.runner.steps;
  EXPECT_EQ(std::count(s.begin(), s.end(), "flag@4"), 1);
  EXPECT_EQ(std::count(s.begin(), s.end(), "inner start@1"), 1);
  // The 0.1 s wait is six frames long, from frame 1 to frame 7; the outer routine goes on one
  // frame later, at 8.
  EXPECT_EQ(std::count(s.begin(), s.end(), "inner end@7"), 1);
  EXPECT_NE(std::find(s.begin(), s.end(), "outer after inner@8"), s.end());
  EXPECT_EQ(std::count(s.begin(), s.end(), "tick@3"), 1);
  EXPECT_EQ(std::count(s.begin(), s.end(), "tick@4"), 0) << "stopped";
  EXPECT_NE(std::find(s.begin(), s.end(), "other ended@4"), s.end());
}

TEST(Routine, DiesWithOwnerAndStopsOnDeactivation) {
  Fixture f;
  f.Frames(1);
  f.runner.StartRoutine(f.runner.Forever());
  f.Frames(1);
  f.runner.Object().SetActive(false);
  f.Frames(2);
  EXPECT_EQ(f.runner.steps, (std::vector<std::string>{"tick@1", "tick@2"}));
  EXPECT_THROW(f.runner.StartRoutine(f.runner.Forever()), EngineStateError) << "inactive object";

  f.runner.Object().SetActive(true);
  f.runner.StartRoutine(f.runner.Forever());
  // Counts the new routine alone: deactivation ended the first one, and activating the object
  // again did not revive it.
  EXPECT_EQ(f.t.world.Routines().Count(), 1u);
  f.t.world.Destroy(f.runner.Object());
  f.Frames(1);
  EXPECT_EQ(f.t.world.Routines().Count(), 0u);
}

TEST(Routine, ErrorEndsOnlyThatRoutineAndIsLogged) {
  Fixture f;
  f.Frames(1);
  f.runner.StartRoutine(f.runner.Throws());
  f.runner.StartRoutine(f.runner.Forever());
  f.Frames(3);
  // The throw comes in frame 2, after the routine's first wait, so it happens inside the world's
  // step and not inside StartRoutine.
  ASSERT_EQ(f.t.Count(LogType::Exception), 1);
  EXPECT_EQ(f.t.log.back().message, "boom");
  EXPECT_NE(f.t.log.back().stack.find("Runner.routine (at R)"), std::string::npos);
  EXPECT_EQ(f.t.world.Routines().Count(), 1u);
}

class SelfStopper : public Component {
 public:
  RoutineHandle self;
  int steps = 0;
  Routine Run() {
    ++steps;
    co_await NextFrame();
    ++steps;
    // Has to come after the first wait: the first step runs inside StartRoutine, before the test
    // has stored the returned handle in self.
    StopRoutine(self);
    Object().SetActive(false);  // also stops all routines while this one is running
    co_await NextFrame();
    ++steps;
  }
};

TEST(Routine, StoppingItselfWhileRunningIsSafe) {
  TestWorld t;
  auto& c = t.world.CreateObject("S").AddComponent<SelfStopper>();
  t.world.Step();
  c.self = c.StartRoutine(c.Run());
  for (int i = 0; i < 4; ++i) t.world.Step();
  // The increment after the second wait is not reached, so the count stays at two.
  EXPECT_EQ(c.steps, 2);
  EXPECT_EQ(t.world.Routines().Count(), 0u);
}

}  // namespace
}  // namespace engine
