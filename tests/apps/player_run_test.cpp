// Runs `player run` on a small catalog and checks the host traffic it prints.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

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

// The bundled sample, won by its script with one wrong drop: the host hears exactly this.
TEST(PlayerRun, BucketSampleGolden) {
  const fs::path sample = kSource / "examples" / "bucket";
  const PlayerRun run = Player("run '" + (sample / "catalog.json").string() + "' --host android --script '" +
                               (sample / "win.script").string() + "' --data '" + (TestFolder() / "data").string() +
                               "' --max-seconds 120");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out << run.err;
  // Load times differ from run to run; their shape does not.
  const std::string seconds = R"("[0-9.E+-]+")";
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\{"call":"onPreloadGame","args":\[)" + seconds + "," + seconds +
                                                    "," + seconds + "," + seconds + R"(\]\})")))
      << lines[1];
  lines[1] = "onPreloadGame";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"call":"onPlayerInitialized","args":[]})",
                       "onPreloadGame",
                       R"({"call":"SetGameScore","args":["{\"score\":30}"]})",
                       R"({"call":"GetGameAssestment","args":["{\"templateType\":\"dragdrop_bucket\",\"stageCount\":3,)"
                       R"(\"gameResults\":[{\"stageNum\":1,\"isUnderstand\":false},{\"stageNum\":2,\"isUnderstand\":true},)"
                       R"({\"stageNum\":3,\"isUnderstand\":true}]}"]})",
                       R"({"call":"SetGBPScore","args":[1]})",
                   }));
  EXPECT_EQ(run.err.find("[Exception]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
}
