// Runs `player run` on a small catalog and checks the host traffic it prints.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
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

// What a game does not use is not loaded: the window's libraries, and those of downloads, zip
// bundles and sound files, which bring dozens more and most of a start-up's time.
TEST(PlayerRun, AHeadlessRunOfLocalContentWithoutSoundLoadsOnlyWhatItUses) {
  const fs::path catalog = MakeCatalog();
  const PlayerRun run = Player("run '" + catalog.string() + "' --data '" + (TestFolder() / "data").string() + "'",
                               "LD_DEBUG=libs");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_NE(run.err.find("calling init"), std::string::npos) << "the dynamic loader said nothing";
  for (const char* library : {"libSDL2", "libcurl", "libarchive", "libsndfile", "libvorbisfile"}) {
    EXPECT_EQ(run.err.find(library), std::string::npos) << library << " was loaded";
  }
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

// Every sample's play script, on both hosts: the host hears the golden transcript beside the
// script, the run ends without an exception (and on Android without an error) and the web
// page's last word is its quit event. A sample added
// later is played here without a change.
TEST(PlayerRun, EverySampleScriptGivesItsGoldenTranscriptOnBothHosts) {
  int played = 0;
  for (const auto& sample : fs::directory_iterator(kSource / "examples")) {
    if (!sample.is_directory()) continue;
    for (const auto& script : fs::directory_iterator(sample.path())) {
      if (script.path().extension() != ".script") continue;
      for (const std::string host : {"android", "web"}) {
        const std::string name = sample.path().filename().string() + "/" + script.path().filename().string() + " on " + host;
        SCOPED_TRACE(name);
        const fs::path transcript =
            golden::TranscriptOf(kSource, sample.path().filename().string(), script.path().stem().string(), host);
        ASSERT_TRUE(fs::exists(transcript)) << name << " has no golden transcript " << transcript;
        const fs::path data = TestFolder() / sample.path().filename() / (script.path().stem().string() + "." + host);
        const fs::path extras = golden::ExtrasOf(sample.path(), data.string() + ".host");
        const PlayerRun run = Player("run '" + (sample.path() / "catalog.json").string() + "' --host " + host +
                                     " --script '" + script.path().string() + "' --data '" + data.string() +
                                     "' --max-seconds 120" + (extras.empty() ? "" : " --extras '" + extras.string() + "'"));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(golden::Matches(Lines(run.out), transcript)) << run.err;
        EXPECT_EQ(run.err.find("[Exception]"), std::string::npos) << run.err;
        // The web page has no speech recogniser and no Android activity: a game may say so.
        if (host == "android") {
          EXPECT_EQ(run.err.find("[Error]"), std::string::npos) << run.err;
        }
        if (host == "web") {
          const std::vector<std::string> lines = Lines(run.out);
          EXPECT_TRUE(!lines.empty() && lines.back().find("OnUnityQuit") != std::string::npos);
        }
        ++played;
      }
    }
  }
  EXPECT_GT(played, 0);
}

namespace {

// Runs a bash script in the test's folder; its exit status.
int Bash(const std::string& script) {
  const fs::path file = TestFolder() / "script.sh";
  Write(file, "set -u\n" + script);
  const int status = std::system(("bash '" + file.string() + "'").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Bash lines that wait (up to 30 s) until the player writing host calls to `out` has started.
std::string WaitForStart(const fs::path& out) {
  return "for i in $(seq 300); do grep -q onPlayerInitialized '" + out.string() + "' 2>/dev/null && break; sleep 0.1; done\n";
}

// A catalog whose game ends by itself after `seconds` of play.
fs::path CatalogOfGameLasting(double seconds) {
  return WriteCatalog(TestFolder() / "site",
                      R"({"format":1,"name":"Lesson","objects":[{"name":"GameManager","components":[{"type":"SampleEnding","fields":{"seconds":)" +
                          std::to_string(seconds) + "}}]}]}");
}

TEST(PlayerCommandLine, EachCommandLineGetsItsExitCodeAndSaysWhy) {
  const std::string catalog = "'" + MakeCatalog().string() + "' --data '" + (TestFolder() / "data").string() + "'";
  struct Row {
    std::string arguments;
    int exitCode;
    const char* says;  // on standard error, or on standard output for exit code 0
  };
  const Row rows[] = {
      {"--version", 0, "player 0.1.0"},
      {"eval -- -3+5", 0, "2\n"},
      {"", 2, "A subcommand is required"},
      {"plya x", 2, "unknown command 'plya'"},
      {"run " + catalog + " --bogus", 2, "--bogus"},
      {"run " + catalog + " --max-seconds -1", 2, "--max-seconds: takes 0 (no limit) or more seconds"},
      {"play " + catalog + " --max-seconds -0.5", 2, "--max-seconds: takes 0 (no limit) or more seconds"},
      {"play " + catalog + " --record /nonexistent/r.json", 2, "--record /nonexistent/r.json: its folder does not exist"},
      {"play " + catalog + " --screenshot /nonexistent/s.png", 2, "--screenshot /nonexistent/s.png: its folder does not exist"},
      {"run " + catalog + " --host none", 1, "unsupported plaform: Other"},
      {"run " + catalog + " --extra catalogDri=x", 0, "warning: the launcher reads no host parameter named catalogDri"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const PlayerRun run = Player(row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    const std::string& said = row.exitCode == 0 && row.arguments.rfind("run", 0) != 0 ? run.out : run.err;
    EXPECT_NE(said.find(row.says), std::string::npos) << said;
  }
}

TEST(PlayerCommandLine, ZeroMaxSecondsMeansNoLimit) {
  const PlayerRun run = Player("run '" + CatalogOfGameLasting(0.5).string() + "' --max-seconds 0 --data '" +
                               (TestFolder() / "data").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(PlayerRun, RealtimeFramesLetAHostMessageReachTheRunningGame) {
  const std::string catalog = CatalogOfGameLasting(3).string();
  // Only the game scene has a "GameManager": the warning that it has no such receiver shows the
  // message reached the running game (during the start-up it would find no such object). It is
  // sent a second after the game scene has loaded (its load times reach the host), however long
  // the start-up took: within the 3 s game when frames keep to the clock, long after it otherwise.
  const auto played = [&](const std::string& name, const std::string& flags) {
    const fs::path out = TestFolder() / (name + ".out");
    const std::string message = "(for i in $(seq 300); do grep -q onPreloadGame '" + out.string() +
                                "' 2>/dev/null && break; sleep 0.1; done; sleep 1; " +
                                R"(echo '{"object":"GameManager","method":"Hello"}'; sleep 3) | )";
    return Bash(message + "'" + std::string(PLAYER_BINARY) + "' run '" + catalog + "' --data '" +
                (TestFolder() / "data").string() + "' 2>'" + (TestFolder() / "err").string() + "' >'" + out.string() +
                "'" + flags);
  };
  const std::string reached = "message Hello to 'GameManager' has no receiver";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(played("realtime", " --realtime"), 0) << ReadText(TestFolder() / "err");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900)) << "paced to the clock";
  EXPECT_NE(ReadText(TestFolder() / "err").find(reached), std::string::npos) << ReadText(TestFolder() / "err");

  ASSERT_EQ(played("fast", ""), 0);
  EXPECT_EQ(ReadText(TestFolder() / "err").find(reached), std::string::npos) << "without it the game is over first";
}

TEST(PlayerRun, SigtermAndSigintCloseThePlayerAsAnAppClosing) {
  const std::string catalog = CatalogOfGameLasting(60).string();
  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    const fs::path out = TestFolder() / "out";
    const std::string script = "'" + std::string(PLAYER_BINARY) + "' run '" + catalog + "' --realtime --data '" +
                               (TestFolder() / "data").string() + "' >'" + out.string() + "' 2>/dev/null </dev/null &\n" +
                               "pid=$!\n" + WaitForStart(out) + "kill -" + signal + " $pid\nwait $pid\n";
    EXPECT_EQ(Bash(script), std::string(signal) == "TERM" ? 143 : 130);
    const auto lines = Lines(ReadText(out));
    ASSERT_GE(lines.size(), 2u) << ReadText(out);
    EXPECT_EQ(Call(lines[lines.size() - 2]), "SetGameScore") << "the quit reports";
    EXPECT_EQ(lines.back(), R"({"call":"SetGBPScore","args":[0]})");
  }
  // The demo's own data folder goes with it.
  const fs::path temp = TestFolder() / "tmp";
  fs::create_directories(temp);
  const fs::path demoOut = TestFolder() / "demo.out";
  Bash("TMPDIR='" + temp.string() + "' '" + PLAYER_BINARY + "' demo --headless >'" + demoOut.string() +
       "' 2>/dev/null </dev/null &\npid=$!\n" + WaitForStart(demoOut) + "kill -INT $pid\nwait $pid\n");
  EXPECT_TRUE(fs::is_empty(temp));
}

}  // namespace
