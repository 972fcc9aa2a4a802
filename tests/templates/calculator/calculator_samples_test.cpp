// The two keypad samples, won by their scripts with one wrong answer each: the host hears exactly
// this, on Android and on the web page.
#include <gtest/gtest.h>

#include <regex>

#include "tests/apps/player_process.h"

namespace {

// One run to compare: `host` is passed to the player's --host option, and `lines` is everything
// the player should print, in order.
struct Golden {
  const char* sample;
  const char* host;
  std::vector<std::string> lines;  // load times are replaced by "onPreloadGame"
};

// Runs the player on the sample's catalog with its winning script and returns the lines it
// printed. An exception or error in its error output fails the test even when the exit code is 0.
std::vector<std::string> Played(const std::string& sample, const std::string& host) {
  const fs::path folder = kSource / "examples" / sample;
  const PlayerRun run = Player("run '" + (folder / "catalog.json").string() + "' --host " + host + " --script '" +
                               (folder / "win.script").string() + "' --data '" + (TestFolder() / host).string() +
                               "' --max-seconds 120");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[Exception]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
  std::vector<std::string> lines = Lines(run.out);
  // Load times differ from run to run; their shape does not.
  const std::string seconds = R"("[0-9.E+-]+")";
  // Android gets four quoted numbers; the web page gets four whole numbers in JSON that is itself
  // a string, hence the escaped quotes. The whole line has to match, so a line with a missing or
  // extra number stays as it is and fails the comparison.
  const std::regex android(R"(\{"call":"onPreloadGame","args":\[)" + seconds + "," + seconds + "," + seconds + "," + seconds + R"(\]\})");
  const std::regex web(R"(\{"call":"OnUnityEvent","args":\["\{\\"eventName\\":\\"OnPreloadGame\\",\\"data\\":\{\\"initialization\\":[0-9]+,)"
                       R"(\\"loadContentCatalog\\":[0-9]+,\\"downloadDependencies\\":[0-9]+,\\"loadsceneGame\\":[0-9]+\}\}"\]\})");
  for (std::string& line : lines) {
    if (std::regex_match(line, android) || std::regex_match(line, web)) line = "onPreloadGame";
  }
  return lines;
}

TEST(CalculatorSamples, TheScriptsWinWithOneWrongAnswerOnBothHosts) {
  const std::string quit = R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnUnityQuit\"}"]})";
  // On Android the wrong answer shows in the calculator_v2 assessment, where stage 1 is not
  // understood; the calculator sample prints no assessment. On the web both samples give the same
  // two lines, without a score.
  const Golden goldens[] = {
      {"calculator", "android",
       {R"({"call":"onPlayerInitialized","args":[]})", "onPreloadGame", R"({"call":"SetGameScore","args":["{\"score\":30}"]})",
        R"({"call":"SetGBPScore","args":[1]})"}},
      {"calculator", "web", {"onPreloadGame", quit}},
      {"calculator_v2", "android",
       {R"({"call":"onPlayerInitialized","args":[]})", "onPreloadGame", R"({"call":"SetGameScore","args":["{\"score\":30}"]})",
        R"({"call":"GetGameAssestment","args":["{\"templateType\":\"calculator_v2\",\"stageCount\":2,)"
        R"(\"gameResults\":[{\"stageNum\":1,\"isUnderstand\":false},{\"stageNum\":2,\"isUnderstand\":true}]}"]})",
        R"({"call":"SetGBPScore","args":[1]})"}},
      {"calculator_v2", "web", {"onPreloadGame", quit}},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(std::string(golden.sample) + " on " + golden.host);
    EXPECT_EQ(Played(golden.sample, golden.host), golden.lines);
  }
}

}  // namespace
