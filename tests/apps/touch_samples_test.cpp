// The touch family's samples, won by their scripts with one wrong answer each: the host hears
// exactly this, on Android and on the web page.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/apps/player_process.h"

namespace {

struct Golden {
  const char* sample;
  std::string assessment;  // the argument of "GetGameAssestment", unescaped; empty: a game that keeps none
  int wrongAnswers;
};

std::string Escaped(const std::string& text) { return std::regex_replace(text, std::regex("\""), "\\\""); }

PlayerRun Play(const std::string& sample, const char* host) {
  const fs::path folder = kSource / "examples" / sample;
  return Player("run '" + (folder / "catalog.json").string() + "' --host " + host + " --script '" +
                (folder / "win.script").string() + "' --data '" + (TestFolder() / host).string() + "' --max-seconds 120");
}

void ExpectGolden(const Golden& golden) {
  SCOPED_TRACE(golden.sample);
  const PlayerRun android = Play(golden.sample, "android");
  EXPECT_EQ(android.exitCode, 0) << android.err;
  auto lines = Lines(android.out);
  ASSERT_EQ(lines.size(), golden.assessment.empty() ? 4u : 5u) << android.out << android.err;
  // Load times differ from run to run; their shape does not.
  const std::string seconds = R"("[0-9.E+-]+")";
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\{"call":"onPreloadGame","args":\[)" + seconds + "," + seconds +
                                                    "," + seconds + "," + seconds + R"(\]\})")))
      << lines[1];
  lines[1] = "onPreloadGame";
  std::vector<std::string> expected = {R"({"call":"onPlayerInitialized","args":[]})", "onPreloadGame",
                                       R"({"call":"SetGameScore","args":["{\"score\":30}"]})"};
  if (!golden.assessment.empty()) {
    expected.push_back(R"({"call":"GetGameAssestment","args":[")" + Escaped(golden.assessment) + R"("]})");
  }
  expected.push_back(R"({"call":"SetGBPScore","args":[)" + std::to_string(golden.wrongAnswers) + "]}");
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(android.err.find("[Exception]"), std::string::npos) << android.err;
  EXPECT_EQ(android.err.find("[Error]"), std::string::npos) << android.err;

  const PlayerRun web = Play(golden.sample, "web");
  EXPECT_EQ(web.exitCode, 0) << web.err;
  const auto page = Lines(web.out);
  ASSERT_FALSE(page.empty()) << web.err;
  EXPECT_EQ(page.back(), R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnUnityQuit\"}"]})");
  EXPECT_EQ(web.err.find("[Exception]"), std::string::npos) << web.err;
}

TEST(TouchSamples, TouchV2Golden) {
  ExpectGolden({"touch_v2",
                R"({"templateType":"interactive_touch_v2","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":false},)"
                R"({"stageNum":2,"isUnderstand":true}]})",
                1});
}

TEST(TouchSamples, TouchPuzzleGolden) {
  ExpectGolden({"touch_puzzle",
                R"({"templateType":"interactive_touch_puzzle","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":true},)"
                R"({"stageNum":2,"isUnderstand":true}]})",
                1});
}

TEST(TouchSamples, WindowsTabGolden) { ExpectGolden({"touch_wt", "", 1}); }

TEST(TouchSamples, BarsGolden) { ExpectGolden({"touch_bars", "", 1}); }

TEST(TouchSamples, InteractiveTouchGolden) { ExpectGolden({"touch", "", 1}); }

}  // namespace
