// Plays games through the JNI bridge on a real JVM: the Java harness starts the player with
// PlayerBridge and a stand-in activity, as an app does, and prints the host calls it received.
// The JVM runs with -Xcheck:jni, so a JNI misuse (a pending exception ignored, a local-reference
// overflow) shows up in what it prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/golden_transcript.h"
#include "tests/apps/player_process.h"

namespace {

struct HarnessRun : PlayerRun {
  std::vector<std::string> calls;  // the host calls, one JSON object each
};

// PLAYER_BINARY is the java command with the class path; the harness class and the bridge's
// library follow. The calls come back through a file of their own: the VM prints diagnostics on
// standard output whenever it likes, even in the middle of a line (under the sanitizers' preload
// it notes that its SIGPIPE handler was changed); ExpectCleanVm judges what it printed.
HarnessRun Harness(const std::string& arguments, const std::string& library = "player_jni") {
  static int runs = 0;
  const fs::path calls = TestFolder() / ("calls-" + std::to_string(++runs) + ".jsonl");
  HarnessRun run{Player("-Dorg.minigames.player.library=" + library + " -Dorg.minigames.player.calls='" +
                        calls.string() + "' harness.Harness " + arguments),
                 {}};
  run.calls = Lines(ReadText(calls));
  return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What -Xcheck:jni or a crashing VM prints.
void ExpectCleanVm(const PlayerRun& run) {
  for (const char* sign : {"WARNING in native method", "JNI local refs", "FATAL ERROR", "A fatal error"}) {
    EXPECT_EQ(run.out.find(sign), std::string::npos) << sign << "\n" << run.out;
    EXPECT_EQ(run.err.find(sign), std::string::npos) << sign << "\n" << run.err;
  }
}

std::vector<std::string> CallsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> calls;
  for (const auto& line : lines) calls.push_back(Call(line));
  return calls;
}

// Every sample folder with a play script: a sample added later is played here without a change.
TEST(JniHarness, EverySampleScriptGivesItsGoldenTranscript) {
  int played = 0;
  for (const auto& sample : fs::directory_iterator(kSource / "examples")) {
    if (!sample.is_directory()) continue;
    for (const auto& script : fs::directory_iterator(sample.path())) {
      if (script.path().extension() != ".script") continue;
      const std::string name = sample.path().filename().string() + "/" + script.path().filename().string();
      SCOPED_TRACE(name);
      const fs::path transcript =
          golden::TranscriptOf(kSource, sample.path().filename().string(), script.path().stem().string());
      ASSERT_TRUE(fs::exists(transcript)) << name << " has no golden transcript " << transcript;
      const fs::path data = TestFolder() / sample.path().filename() / script.path().stem();
      const HarnessRun run = Harness("play " + Quoted(sample.path() / "catalog.json") + " " + Quoted(script.path()) +
                                    " " + Quoted(data));
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_TRUE(golden::Matches(run.calls, transcript)) << run.out << run.err;
      EXPECT_EQ(run.err.find("[Exception]"), std::string::npos) << run.err;
      ExpectCleanVm(run);
      ++played;
    }
  }
  EXPECT_GT(played, 0);
}

std::vector<std::string> EchoesOf(const HarnessRun& run) {
  std::vector<std::string> echoes;
  for (const auto& line : run.calls) {
    if (Call(line) == "onProbeMessage") echoes.push_back(line);
  }
  return echoes;
}

// A catalog whose scene holds the message probe on an object of that name.
fs::path ProbeCatalog(const std::string& object, int quitAfter) {
  return WriteCatalog(TestFolder() / "site", R"({"format":1,"name":"Probe","objects":[{"name":")" + object +
                                                 R"(","components":[{"type":"MessageProbe","fields":{"quitAfter":)" +
                                                 std::to_string(quitAfter) + "}}]}]}");
}

// A speech game's messages, sent by the host from a thread of its own, reach the stand-in on
// the player's main thread (a call from elsewhere would carry "thread":"other"), in order, with
// any text intact and a null argument read as empty.
TEST(JniHarness, HostMessagesReachTheirObjectOnTheMainThread) {
  const HarnessRun run =
      Harness("messages " + Quoted(ProbeCatalog("SpeechToText", 3)) + " " + Quoted(TestFolder() / "data"), "player_jni_test");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(EchoesOf(run), (std::vector<std::string>{
                               "{\"call\":\"onProbeMessage\",\"args\":[\"GetSpeechResult\",\"satu dua tiga \xE2\x80\x94 "
                               "\xC3\xA9\xE2\x98\xBA \xF0\x9F\x98\x80\"]}",
                               R"({"call":"onProbeMessage","args":["OnSpeechError",""]})",
                               R"({"call":"onProbeMessage","args":["OnRMSChange","0.25"]})",
                           }))
      << run.out << run.err;
  ExpectCleanVm(run);
}

// Touches from the view's thread reach the pointer model on the main thread, turned from the
// view's top-left pixels into the player's bottom-left ones.
TEST(JniHarness, TouchesArriveFlippedIntoThePlayersScreen) {
  const HarnessRun run = Harness("touch " + Quoted(ProbeCatalog("Probe", 2)) + " " + Quoted(TestFolder() / "data"),
                                "player_jni_test");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(EchoesOf(run), (std::vector<std::string>{
                               R"({"call":"onProbeMessage","args":["PointerDown","100,450"]})",
                               R"({"call":"onProbeMessage","args":["PointerUp","120,430"]})",
                           }))
      << run.out << run.err;
  ExpectCleanVm(run);
}

// Hosts that lack a method, throw from one, or give no activity: the player reports what it can
// and the VM goes on.
TEST(JniHarness, BrokenHostsAreReportedNotFatal) {
  const fs::path sample = kSource / "examples" / "bucket";
  struct Row {
    const char* name;
    const char* options;
    int exitCode;
    std::vector<std::string> firstCalls;
    const char* reported;  // in the first report's message, or in the log when there is no report
  };
  const std::vector<Row> rows = {
      // Without onPreloadGame the scene-load completion stops short, so start-up never ends.
      {"a missing method is a start-up report", "--activity reports-only --max-seconds 2", 3, {"onUnityStartupException"},
       "the host activity has no method onPlayerInitialized()V"},
      {"an exception from a host method is cleared and reported", "--fail onPlayerInitialized", 0,
       {"onPlayerInitialized", "onUnityStartupException", "onPreloadGame"},
       "java.lang.IllegalStateException: the host refused onPlayerInitialized"},
      {"no activity leaves the player unable to start, and says why", "--activity none --max-seconds 2", 3, {},
       "there is no current host activity"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HarnessRun run = Harness("play " + Quoted(sample / "catalog.json") + " " + Quoted(sample / "win.script") + " " +
                                  Quoted(TestFolder() / row.name) + " " + row.options);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    const auto& lines = run.calls;
    std::vector<std::string> calls = CallsOf(lines);
    calls.resize(std::min(calls.size(), row.firstCalls.size()));
    EXPECT_EQ(calls, row.firstCalls) << run.out;
    std::string report = run.err;
    for (const auto& line : lines) {
      if (Call(line).find("Exception") != std::string::npos) {
        report = line;
        break;
      }
    }
    EXPECT_NE(report.find(row.reported), std::string::npos) << report;
    ExpectCleanVm(run);
  }
}

}  // namespace
