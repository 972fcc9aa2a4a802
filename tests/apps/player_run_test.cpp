// Runs `player run` on a small catalog and checks the host traffic it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/golden_transcript.h"
#include "tests/apps/player_process.h"

namespace {

// A catalog with one entry point in a folder bundle holding a one-object scene.
fs::path MakeCatalog() {
  return WriteCatalog(
      TestFolder() / "site",
      R"({"format":1,"name":"Lesson","objects":[{"name":"GameManager","components":[{"type":"SampleEnding","fields":{"seconds":0.5}}]}]})");
}

TEST(PlayerRun, AndroidTrafficInOrder) {
  const fs::path catalog = MakeCatalog();
  const PlayerRun run = Player("run '" + catalog.string() + "' --host android --data '" +
                               (TestFolder() / "data").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  std::vector<std::string> calls;
  for (const auto& line : lines) calls.push_back(Call(line));
  EXPECT_EQ(calls, (std::vector<std::string>{"onPlayerInitialized", "onPreloadGame", "SetGameScore", "SetGBPScore"}))
      << run.out << run.err;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], R"({"call":"SetGameScore","args":["{\"score\":30}"]})");
  EXPECT_EQ(lines[3], R"({"call":"SetGBPScore","args":[0]})");
}

TEST(PlayerRun, WebPagePreloadContractAndStartUpFailure) {
  const fs::path catalog = MakeCatalog();
  const std::string data = " --data '" + (TestFolder() / "data").string() + "' --max-seconds 1";
  const PlayerRun web = Player("run '" + catalog.string() + "' --host web" + data);
  const auto lines = Lines(web.out);
  ASSERT_EQ(lines.size(), 2u) << web.out << web.err;
  EXPECT_EQ(lines[1], R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnUnityQuit\"}"]})");
  EXPECT_EQ(lines[0].rfind(R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnPreloadGame\",\"data\":{\"initialization\":0,)", 0), 0u)
      << lines[0];

  const PlayerRun missing = Player("run /nonexistent/catalog.json --host android" + data);
  EXPECT_EQ(missing.exitCode, 1);
  const auto failure = Lines(missing.out);
  ASSERT_FALSE(failure.empty());
  EXPECT_EQ(Call(failure[0]), "onUnityStartupException") << missing.out;

  const PlayerRun badHost = Player("run '" + catalog.string() + "' --host ios" + data);
  EXPECT_EQ(badHost.exitCode, 2);
}

}  // namespace

// The bundled sample, won by its script with one wrong drop: the host hears its golden transcript.
TEST(PlayerRun, BucketSampleGolden) {
  const fs::path sample = kSource / "examples" / "bucket";
  const PlayerRun run = Player("run '" + (sample / "catalog.json").string() + "' --host android --script '" +
                               (sample / "win.script").string() + "' --data '" + (TestFolder() / "data").string() +
                               "' --max-seconds 120");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(golden::Matches(Lines(run.out), golden::TranscriptOf(kSource, "bucket", "win"))) << run.err;
  EXPECT_EQ(run.err.find("[Exception]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
}
