/*
 * Tests callbacks that run under a name, once after a delay or periodically, in a world advanced
 * by fixed steps. Record makes callbacks that note a label and the frame they ran in, so a test
 * registers timers, steps the world and compares strings such as stop2@16. Each timer belongs to a
 * component and stops by a cancel of its name or with that owner.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/timers/named_timers.h"
#include "tests/engine/core/probe.h"

namespace engine {
namespace {

using testing::TestWorld;

// Fixed steps of 1/60 s: frame n ends at n/60 s.
struct TimerWorld : TestWorld {
  Component& owner = world.CreateObject("Wheel").AddComponent<Component>();
  NamedTimers& timers = world.State<NamedTimers>();
  std::vector<std::string> runs;

  // The callback keeps a pointer to this object, so it must not run once the TimerWorld is gone.
  std::function<void()> Record(std::string what) {
    return [this, what] { runs.push_back(what + "@" + std::to_string(world.GetTime().frameCount)); };
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
};

TEST(NamedTimers, OnceRunsAfterItsDelayAndCancelStopsEveryRunOfTheName) {
  TimerWorld t;
  t.Steps(1);
  // Set in frame 1, so 0.25 s, or 15 frames, end at frame 16 and 0.5 s at frame 31. A delay of
  // zero still waits for frame 2.
  t.timers.Once(t.owner, "Stop_A", 0.5, t.Record("stop1"));
  t.timers.Once(t.owner, "Stop_A", 0.25, t.Record("stop2"));
  t.timers.Once(t.owner, "Stop_B", 0, t.Record("other"));
  EXPECT_TRUE(t.runs.empty());  // never inside the caller
  EXPECT_EQ(t.timers.Pending("Stop_A"), 2u);
  t.Steps(20);  // frame 21: 0.35 s
  EXPECT_EQ(t.runs, (std::vector<std::string>{"other@2", "stop2@16"}));
  t.timers.Once(t.owner, "Stop_A", 0.1, t.Record("stop3"));
  t.timers.Cancel("Stop_A");
  t.timers.Cancel("Nothing");
  EXPECT_EQ(t.timers.Pending("Stop_A"), 0u);
  t.Steps(60);
  EXPECT_EQ(t.runs.size(), 2u);
}

TEST(NamedTimers, EveryRunsAtOnceThenEachPeriodUntilCancelled) {
  TimerWorld t;
  t.Steps(1);
  t.timers.Every(t.owner, "Play_A", 0.5, t.Record("play"));
  EXPECT_EQ(t.runs, (std::vector<std::string>{"play@1"}));
  t.Steps(60);
  EXPECT_EQ(t.runs, (std::vector<std::string>{"play@1", "play@31", "play@61"}));
  t.timers.Cancel("Play_A");
  t.Steps(60);
  EXPECT_EQ(t.runs.size(), 3u);

  // A run that cancels its own name is its last, and a failing run is logged and repeats.
  int calls = 0;
  // Every makes the first call itself, so calls is 1 before the next step and the third run falls
  // well within the 60 frames.
  t.timers.Every(t.owner, "Self", 0.1, [&] {
    if (++calls == 3) t.timers.Cancel("Self");
  });
  // The first throw happens inside Every and must not reach the test.
  t.timers.Every(t.owner, "Failing", 0.1, [] { throw std::runtime_error("hint broke"); });
  t.Steps(60);
  EXPECT_EQ(calls, 3);
  EXPECT_GT(t.Count(LogType::Exception), 3);
  EXPECT_EQ(t.timers.Pending("Failing"), 1u);
}

TEST(NamedTimers, RunsDieWithTheirOwner) {
  struct Row {
    const char* name;
    void (*end)(TimerWorld&);
  };
  const Row rows[] = {
      {"destroyed", [](TimerWorld& t) { t.world.Destroy(t.owner.Object()); }},
      {"deactivated", [](TimerWorld& t) { t.owner.Object().SetActive(false); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TimerWorld t;
    t.Steps(1);
    t.timers.Every(t.owner, "Play_A", 0.1, t.Record("play"));
    t.timers.Once(t.owner, "Stop_A", 0.2, t.Record("stop"));
    // By now Every has run once, in frame 1, which is the one entry expected at the end; the 60
    // steps go well past both delays.
    row.end(t);
    t.Steps(60);
    EXPECT_EQ(t.runs, (std::vector<std::string>{"play@1"}));
    EXPECT_EQ(t.timers.Pending("Play_A") + t.timers.Pending("Stop_A"), 0u);
    EXPECT_EQ(t.Count(LogType::Exception), 0);
  }
}

}  // namespace
}  // namespace engine
