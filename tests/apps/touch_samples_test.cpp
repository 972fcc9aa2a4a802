// The touch family's samples, won by their scripts with one wrong answer each: the host hears
// exactly this, on Android and on the web page.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/apps/player_process.h"

namespace {

// What one sample must tell the host. The assessment decides whether a GetGameAssestment line is
// expected at all, and wrongAnswers is the argument of the closing SetGBPScore.
struct Golden {
  const char* sample;
  std::string assessment;  // the argument of "GetGameAssestment", unescaped; empty: a game that keeps none
  int wrongAnswers;
};

// Turns each quote into a backslash and a quote, so {"stageNum":1} becomes {\"stageNum\":1}, the
// form it has inside a printed JSON string. Backslashes already in the text are not doubled, so an
// assessment must hold none.
std::string Escaped(const std::string& text) { return std::regex_replace(text, std::regex("\""), "\\\""); }

// Each host gets a data folder of its own, named after it, so the web run of a test does not start
// from what the Android run saved.
PlayerRun Play(const std::string& sample, const char* host) {
  const fs::path folder = kSource / "examples" / sample;
  return Player("run '" + (folder / "catalog.json").string() + "' --host " + host + " --script '" +
                (folder / "win.script").string() + "' --data '" + (TestFolder() / host).string() + "' --max-seconds 120");
}

// Plays the sample once per host. The Android traffic is compared line by line, while for the web
// page just the last line and the log are checked. The ASSERT macros return from this function
// alone, so a fatal failure on Android also skips the web run.
void ExpectGolden(const Golden& golden) {
  SCOPED_TRACE(golden.sample);
  const PlayerRun android = Play(golden.sample, "android");
  EXPECT_EQ(android.exitCode, 0) << android.err;
  auto lines = Lines(android.out);
  // Four calls are common to the samples, and a kept assessment adds a fifth. The check is fatal
  // because lines[1] is read and overwritten below.
  ASSERT_EQ(lines.size(), golden.assessment.empty() ? 4u : 5u) << android.out << android.err;
  // Load times differ from run to run; their shape does not.
  const std::string seconds = R"("[0-9.E+-]+")";
  // The whole line must match: four quoted numbers, with E, + and - allowed so that a very short
  // time written like "1.5E-05" passes too.
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\{"call":"onPreloadGame","args":\[)" + seconds + "," + seconds +
                                                    "," + seconds + "," + seconds + R"(\]\})")))
      << lines[1];
  // With the varying times checked, the line is cut down to its name, so that one comparison of
  // the two vectors covers the rest of the traffic and its order.
  lines[1] = "onPreloadGame";
  std::vector<std::string> expected = {R"({"call":"onPlayerInitialized","args":[]})", "onPreloadGame",
                                       R"({"call":"SetGameScore","args":["{\"score\":30}"]})"};
  // The assessment belongs between SetGameScore and SetGBPScore, so it has to be added before the
  // last line is.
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
  // Unlike on Android, [Error] lines in the log do not fail the web run.
  EXPECT_EQ(web.err.find("[Exception]"), std::string::npos) << web.err;
}

// Here the wrong answer falls in stage 1, which is therefore reported as not understood.
TEST(TouchSamples, TouchV2Golden) {
  ExpectGolden({"touch_v2",
                R"({"templateType":"interactive_touch_v2","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":false},)"
                R"({"stageNum":2,"isUnderstand":true}]})",
                1});
}

// The wrong answer is counted in SetGBPScore, yet both stages are reported as understood: in this
// sample a wrong pair does not spoil its stage.
TEST(TouchSamples, TouchPuzzleGolden) {
  ExpectGolden({"touch_puzzle",
                R"({"templateType":"interactive_touch_puzzle","stageCount":2,"gameResults":[{"stageNum":1,"isUnderstand":true},)"
                R"({"stageNum":2,"isUnderstand":true}]})",
                1});
}

// The empty assessment makes ExpectGolden demand exactly four lines, so a GetGameAssestment call
// would fail the test.
TEST(TouchSamples, WindowsTabGolden) { ExpectGolden({"touch_wt", "", 1}); }

TEST(TouchSamples, BarsGolden) { ExpectGolden({"touch_bars", "", 1}); }

TEST(TouchSamples, InteractiveTouchGolden) { ExpectGolden({"touch", "", 1}); }

// A person's clicks on the memory cards in a window (SDL's dummy driver): the cards turn, one
// wrong pair, every pair found; the window's recording then replays headless to the same host calls.
TEST(TouchSamples, AMemoryGamePlayedInAWindowReplaysHeadlessToTheSameHostTraffic) {
  // Set before the player is started, which inherits the environment; the final 1 overwrites a
  // driver chosen by the caller.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path catalog = kSource / "examples" / "touch_puzzle" / "catalog.json";
  // Cards in window points: 72 points a world unit, the world's centre at (640, 360).
  const fs::path input = TestFolder() / "input.json";
  // Each click moves two frames before the press and releases two frames after it. With 72 points
  // a unit, x 424 is (424 - 640) / 72 = -3 units. The first eight clicks use three columns and the
  // last eight use four. The opening pair, (424, 266) and (640, 266), is the wrong one, and the
  // next click waits until frame 400 instead of the 38 frames that follow a right pair. Close
  // comes at frame 1600, long after the last release at 962.
  Write(input, R"([
    {"frame": 238, "mouseMove": [424, 266]},
    {"frame": 240, "mouseDown": [424, 266]},
    {"frame": 242, "mouseUp": [424, 266]},
    {"frame": 268, "mouseMove": [640, 266]},
    {"frame": 270, "mouseDown": [640, 266]},
    {"frame": 272, "mouseUp": [640, 266]},
    {"frame": 398, "mouseMove": [424, 266]},
    {"frame": 400, "mouseDown": [424, 266]},
    {"frame": 402, "mouseUp": [424, 266]},
    {"frame": 428, "mouseMove": [856, 497]},
    {"frame": 430, "mouseDown": [856, 497]},
    {"frame": 432, "mouseUp": [856, 497]},
    {"frame": 468, "mouseMove": [640, 266]},
    {"frame": 470, "mouseDown": [640, 266]},
    {"frame": 472, "mouseUp": [640, 266]},
    {"frame": 498, "mouseMove": [424, 497]},
    {"frame": 500, "mouseDown": [424, 497]},
    {"frame": 502, "mouseUp": [424, 497]},
    {"frame": 538, "mouseMove": [856, 266]},
    {"frame": 540, "mouseDown": [856, 266]},
    {"frame": 542, "mouseUp": [856, 266]},
    {"frame": 568, "mouseMove": [640, 497]},
    {"frame": 570, "mouseDown": [640, 497]},
    {"frame": 572, "mouseUp": [640, 497]},
    {"frame": 718, "mouseMove": [316, 266]},
    {"frame": 720, "mouseDown": [316, 266]},
    {"frame": 722, "mouseUp": [316, 266]},
    {"frame": 748, "mouseMove": [748, 497]},
    {"frame": 750, "mouseDown": [748, 497]},
    {"frame": 752, "mouseUp": [748, 497]},
    {"frame": 788, "mouseMove": [532, 266]},
    {"frame": 790, "mouseDown": [532, 266]},
    {"frame": 792, "mouseUp": [532, 266]},
    {"frame": 818, "mouseMove": [964, 497]},
    {"frame": 820, "mouseDown": [964, 497]},
    {"frame": 822, "mouseUp": [964, 497]},
    {"frame": 858, "mouseMove": [748, 266]},
    {"frame": 860, "mouseDown": [748, 266]},
    {"frame": 862, "mouseUp": [748, 266]},
    {"frame": 888, "mouseMove": [316, 497]},
    {"frame": 890, "mouseDown": [316, 497]},
    {"frame": 892, "mouseUp": [316, 497]},
    {"frame": 928, "mouseMove": [964, 266]},
    {"frame": 930, "mouseDown": [964, 266]},
    {"frame": 932, "mouseUp": [964, 266]},
    {"frame": 958, "mouseMove": [532, 497]},
    {"frame": 960, "mouseDown": [532, 497]},
    {"frame": 962, "mouseUp": [532, 497]},
    {"frame": 1600, "close": true}])");
  const fs::path recording = TestFolder() / "recorded.json";
  const PlayerRun window = Player("play '" + catalog.string() + "' --host android --input '" + input.string() +
                                  "' --record '" + recording.string() + "' --data '" + (TestFolder() / "window").string() + "'");
  // Exit code 4 means the player has no window support. It must be looked at before the next
  // check, which would turn the skip into a failure.
  if (window.exitCode == 4) GTEST_SKIP() << "built without SDL2";
  ASSERT_EQ(window.exitCode, 0) << window.err;
  std::vector<std::string> played;
  for (const std::string& line : Lines(window.out)) {
    if (Call(line) != "onPreloadGame") played.push_back(line);  // its arguments are measured times
  }
  // The five Android calls without onPreloadGame leave four, which puts GetGameAssestment at index
  // 2. A game that was closed before its end would lack it.
  ASSERT_EQ(played.size(), 4u) << window.out << window.err;
  EXPECT_EQ(Call(played[2]), "GetGameAssestment") << "the game was played to its end";

  // The recording is passed as an ordinary script, and the separate data folder keeps anything the
  // window run saved out of the replay.
  const PlayerRun replay = Player("run '" + catalog.string() + "' --host android --script '" + recording.string() +
                                  "' --data '" + (TestFolder() / "replay").string() + "'");
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  std::vector<std::string> replayed;
  for (const std::string& line : Lines(replay.out)) {
    if (Call(line) != "onPreloadGame") replayed.push_back(line);
  }
  // Whole lines are compared, arguments included, so a replay with another score, stage result or
  // count of wrong answers fails even if the order of calls is the same.
  EXPECT_EQ(replayed, played);
  EXPECT_EQ(window.err.find("[Exception]"), std::string::npos) << window.err;
}

// Under a real X server: xdotool clicks the memory cards as a child would, a wrong pair first;
// the window's recording then replays headless to the same host calls.
TEST(TouchSamples, UnderXvfbAMemoryGameIsPlayedByClicksAndTheRecordingReplays) {
  // The shell gives 0 only if both tools are found, so a machine lacking either one skips the test
  // before anything is started.
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0) {
    GTEST_SKIP() << "needs xvfb-run and xdotool (CI installs them)";
  }
  const fs::path folder = TestFolder();
  const fs::path catalog = kSource / "examples" / "touch_puzzle" / "catalog.json";
  const fs::path recording = folder / "recorded.json";
  // X11 and the drivers it loads keep memory until exit; the window code is leak checked on the
  // dummy driver, so leaks are not looked for in this one process.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // A sanitized player draws its frames several times slower, so the clicks wait longer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  const std::string slowdown = "4";
#else
  const std::string slowdown = "1";
#endif
  // The caller's ASAN_OPTIONS come first and detect_leaks=0 last, because a later option overrides
  // an earlier one. An unset variable is a null pointer, which std::string must not be given,
  // hence the empty text. The -a flag lets xvfb-run pick a free display number. The script takes
  // six arguments in this order: player, catalog, data folder, recording, output and error file.
  const std::string command =
      "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' XVFB_SLOWDOWN=" + slowdown + " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" +
      (kSource / "tests" / "apps" / "window" / "xvfb_memory.sh").string() + "' '" + PLAYER_BINARY + "' '" + catalog.string() +
      "' '" + (folder / "data").string() + "' '" + recording.string() + "' '" + (folder / "out").string() + "' '" +
      (folder / "err").string() + "'";
  // The player's output is read from the files named in the command, so the script has to finish
  // with status 0 before they are worth reading.
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(folder / "err");
  std::vector<std::string> played;
  for (const std::string& line : Lines(ReadText(folder / "out"))) {
    if (Call(line) != "onPreloadGame") played.push_back(line);
  }
  ASSERT_EQ(played.size(), 4u) << ReadText(folder / "out") << ReadText(folder / "err");
  // The same assessment as in TouchPuzzleGolden: the wrong pair clicked first leaves stage 1
  // understood.
  EXPECT_EQ(played[2], R"({"call":"GetGameAssestment","args":["{\"templateType\":\"interactive_touch_puzzle\",\"stageCount\":2,)"
                       R"(\"gameResults\":[{\"stageNum\":1,\"isUnderstand\":true},{\"stageNum\":2,\"isUnderstand\":true}]}"]})");

  const PlayerRun replay = Player("run '" + catalog.string() + "' --host android --script '" + recording.string() +
                                  "' --data '" + (folder / "replay").string() + "'");
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  std::vector<std::string> replayed;
  for (const std::string& line : Lines(replay.out)) {
    if (Call(line) != "onPreloadGame") replayed.push_back(line);
  }
  EXPECT_EQ(replayed, played);
}

}  // namespace
