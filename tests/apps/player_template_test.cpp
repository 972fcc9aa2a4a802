// Plays the test template through the player program, end to end: load, three stages with a
// wrong answer in stage 2, the assessment, the host overlay's back button, quit and the reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/player_process.h"

namespace {

const fs::path kFixture = kSource / "tests" / "apps" / "fixtures" / "button_quiz";

// The scene is copied from the fixture into the test's own folder as a fresh catalog, while the
// script is read in place. The 30 second limit bounds a run whose script never brings the game to
// its end.
PlayerRun PlayQuiz(const std::string& host, const std::string& script) {
  const fs::path catalog = WriteCatalog(TestFolder() / "site", ReadText(kFixture / "scene.json"));
  return Player("run '" + catalog.string() + "' --host " + host + " --script '" + (kFixture / script).string() +
                "' --data '" + (TestFolder() / "data").string() + "' --max-seconds 30");
}

// Keeps just the call names, so the order of the traffic can be compared although the arguments of
// onPreloadGame are load times that change from run to run.
std::vector<std::string> Calls(const std::vector<std::string>& lines) {
  std::vector<std::string> calls;
  for (const auto& line : lines) calls.push_back(Call(line));
  return calls;
}

TEST(TemplateEndToEnd, AndroidHearsScoreAssessmentAndWrongAnswers) {
  const PlayerRun run = PlayQuiz("android", "play.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  EXPECT_EQ(Calls(lines), (std::vector<std::string>{"onPlayerInitialized", "onPreloadGame", "SetGameScore",
                                                    "GetGameAssestment", "SetGBPScore"}))
      << run.out << run.err;
  // Fatal, because the lines below index up to lines[4]; the name comparison above lets the test
  // go on after a mismatch.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], R"({"call":"SetGameScore","args":["{\"score\":30}"]})");
  // The argument is a JSON text inside a JSON string, so its quotes arrive with backslashes, which
  // the raw literals keep as they are. The wrong answer shows twice: stage 2 is not understood,
  // and SetGBPScore below carries 1.
  EXPECT_EQ(lines[3],
            R"({"call":"GetGameAssestment","args":["{\"templateType\":\"button_quiz_test\",\"stageCount\":3,)"
            R"(\"gameResults\":[{\"stageNum\":1,\"isUnderstand\":true},{\"stageNum\":2,\"isUnderstand\":false},)"
            R"({\"stageNum\":3,\"isUnderstand\":true}]}"]})");
  EXPECT_EQ(lines[4], R"({"call":"SetGBPScore","args":[1]})");
  EXPECT_EQ(run.err.find("exception"), std::string::npos) << run.err;
}

TEST(TemplateEndToEnd, TheWebPageHearsTheQuit) {
  const PlayerRun run = PlayQuiz("web", "play.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_FALSE(lines.empty()) << run.err;
  EXPECT_EQ(lines.back(), R"({"call":"OnUnityEvent","args":["{\"eventName\":\"OnUnityQuit\"}"]})") << run.out;
}

TEST(TemplateEndToEnd, TheBackButtonReportsMinusOne) {
  const PlayerRun run = PlayQuiz("android", "back.json");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto lines = Lines(run.out);
  // Leaving early sends no GetGameAssestment, and the last call carries -1 in place of a count of
  // wrong answers.
  EXPECT_EQ(Calls(lines), (std::vector<std::string>{"onPlayerInitialized", "onPreloadGame", "BackButtonClick",
                                                    "SetGameScore", "SetGBPScore"}))
      << run.out << run.err;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), R"({"call":"SetGBPScore","args":[-1]})");
}

}  // namespace
