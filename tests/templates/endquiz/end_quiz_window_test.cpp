// The end-quiz sample in a real window: the host's answers in a real web page, chosen there by a
// click or by keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/apps/player_process.h"

namespace {

std::vector<std::string> QuizCalls(const std::string& out) {
  std::vector<std::string> quiz;
  for (const std::string& line : Lines(out)) {
    if (Call(line).find("EndQuiz") != std::string::npos) quiz.push_back(line);
  }
  return quiz;
}

// Under a real X server: WebKit draws the answers' page into the game's window, and the box "8"
// in it is chosen, then the Answer button pressed, by xdotool clicks or, in keyboard play, by
// keys alone (Tab to the page, arrows to "8", Enter, Tab to the button, Enter). The host hears
// the choice as the answer. The session's recording holds what the page sent (in keyboard play
// also its count of choices), so it replays headless to the same answer.
TEST(EndQuizWindow, UnderXvfbTheRealWebViewsAnswerChosenByAClickOrByKeysIsTheHostsAndIsRecorded) {
  if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0) {
    GTEST_SKIP() << "needs xvfb-run and xdotool (CI installs them)";
  }
  const fs::path sample = kSource / "examples" / "endquiz";
  const fs::path here = kSource / "tests" / "templates" / "endquiz";
  for (const std::string how : {"click", "keys"}) {
    SCOPED_TRACE(how);
    const fs::path folder = TestFolder() / how;
    fs::create_directories(folder);
    const fs::path recording = folder / "recorded.json";
    // X11, GTK and WebKit keep memory until exit; the page code around them is checked headless.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string command = "ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                                ":detect_leaks=0' SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" +
                                (here / "xvfb_answer.sh").string() + "' " + how + " '" + PLAYER_BINARY + "' '" +
                                (sample / "catalog.json").string() + "' '" + (sample / "gameDataJSON.json").string() +
                                "' '" + (here / "intro.input.json").string() + "' '" + (folder / "data").string() + "' '" +
                                (folder / "shot.png").string() + "' '" + recording.string() + "' '" +
                                (folder / "out").string() + "' '" + (folder / "err").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(folder / "err");
    const std::vector<std::string> quiz = QuizCalls(ReadText(folder / "out"));
    ASSERT_GE(quiz.size(), 2u) << ReadText(folder / "out") << ReadText(folder / "err");
    EXPECT_EQ(quiz[0], R"({"call":"onUnityEndQuizQuestionEvent","args":["{\"event_name\":\"question_start\",\"question_serial\":\"eq-next\"}"]})");
    EXPECT_EQ(quiz[1], R"({"call":"onUnityEndQuizAnswerEvent","args":["{\"event_name\":\"answer_click\",\"question_serial\":\"eq-next\",)"
                       R"(\"answerRank\":2,\"rightAnswer\":true}"]})")
        << ReadText(folder / "err");
    const std::string err = ReadText(folder / "err");
    EXPECT_NE(err.find("CallFromJS[EventClick_Box2]"), std::string::npos) << "the page itself sent it";
    EXPECT_EQ(err.find("CallFromJS[playerChoices"), std::string::npos) << "the count is not the game's";
    const std::string recorded = ReadText(recording);
    EXPECT_NE(recorded.find(R"("arg":"EventClick_Box2","method":"PageMessage")"), std::string::npos) << recorded;
    if (how == "keys") {
      EXPECT_NE(recorded.find(R"("arg":"playerChoices:3","method":"PageMessage")"), std::string::npos) << recorded;
    }

    const std::string modes = how == "keys" ? " --extra accessModes=keyboard" : "";
    const std::string replay = "'" + std::string(PLAYER_BINARY) + "' run '" + (sample / "catalog.json").string() +
                               "' --host android" + modes + " --extra gameDataJSON=\"$(cat '" +
                               (sample / "gameDataJSON.json").string() + "')\" --script '" + recording.string() +
                               "' --data '" + (folder / "replay").string() + "' >'" + (folder / "replay.out").string() +
                               "' 2>'" + (folder / "replay.err").string() + "'";
    ASSERT_EQ(std::system(replay.c_str()), 0) << ReadText(folder / "replay.err");
    EXPECT_EQ(QuizCalls(ReadText(folder / "replay.out")), quiz) << ReadText(folder / "replay.err");
  }
}

}  // namespace
