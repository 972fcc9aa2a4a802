#include "apps/player/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace player {
namespace {

using std::chrono::milliseconds;
using Time = FramePacer::Clock::time_point;

Time At(int ms) { return Time(milliseconds(ms)); }

TEST(FramePacer, KeepsToTheScheduleWhateverEachWaitOvershootsAndRestartsAfterAStall) {
  struct Row {
    const char* name;
    std::vector<int> frameEnds;  // ms, when each frame asks for the next one
    std::vector<int> due;        // ms
  };
  const std::vector<Row> rows = {
      {"on time", {0, 10, 20}, {10, 20, 30}},
      // Each wait overshoots by 3 ms and the frames take 1 ms: the due times do not drift.
      {"overslept waits", {0, 14, 24, 34}, {10, 20, 30, 40}},
      {"one slow frame is made up", {0, 18, 21}, {10, 20, 30}},
      {"a stall of a period or more restarts", {0, 45, 55}, {10, 55, 65}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FramePacer pacer(milliseconds(10));
    for (std::size_t i = 0; i < row.frameEnds.size(); ++i) {
      EXPECT_EQ(pacer.NextDue(At(row.frameEnds[i])), At(row.due[i])) << "frame " << i;
    }
  }
}

}  // namespace
}  // namespace player
