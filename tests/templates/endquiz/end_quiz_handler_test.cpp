#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_format.h"
#include "engine/ui/image.h"
#include "templates/endquiz/regex_unescape.h"
#include "tests/templates/endquiz/endquiz_game.h"

namespace endquiz_test {
namespace {

BattleOptions WithData(std::string payload) {
  BattleOptions options;
  options.gameData = std::move(payload);
  return options;
}

// Builds the expected answer message by hand rather than with the JSON library, so that the key
// order is fixed here.
std::string AnswerEvent(const std::string& serial, int rank, bool right) {
  return R"({"event_name":"answer_click","question_serial":")" + serial + R"(","answerRank":)" + std::to_string(rank) +
         R"(,"rightAnswer":)" + (right ? "true" : "false") + "}";
}

// One entry of the final result. Its keys and their order differ from those of the answer message.
std::string Result(const std::string& serial, bool right, int rank) {
  return R"({"questionSerial":")" + serial + R"(","correctAnswer":)" + (right ? "true" : "false") + R"(,"answerRank":)" +
         std::to_string(rank) + "}";
}

TEST(EndQuizHandler, TheHostsQuestionsReplaceTheBattlesAndEachIsShownAsHtmlOverThePanel) {
  json questions = json::array();
  questions.push_back(HostQuestion("s-1", 0, R"(<p>2 \u002B 2 = <b>?</b></p>)", {"<p>4</p>", "<p>5</p>"}, 0));
  questions.push_back(HostQuestion("s-2", 1, "<p>Red?</p>", {"<p>yes</p>", "<p>no</p>", "<p>maybe</p>"}, 0));
  questions.push_back(HostQuestion("s-3", 2, "<p>Blue?</p>", {"<p>yes</p>", "<p>no</p>"}, 1));
  questions.push_back(HostQuestion("s-4", 3, "<p>Green?</p>", {"<p>yes</p>", "<p>no</p>"}, 1));
  EndQuizGame game(WithData(json{{"questions", questions}}.dump()));
  game.Frames(1);
  EXPECT_EQ(game.launcher->copied, (std::vector<std::string>{"EndQuizBattle_AnswerBox.png", "EndQuizBattle_AnswerBoxActive.png"}));
  ASSERT_EQ(game.Quiz().questionSet.size(), 4u);
  // Four host questions less two give 2; the scene's own five would have given 3.
  EXPECT_EQ(game.Battle().enemyUnit->maxHealth, 2) << "from the host's count";
  // The web views take over the drawing, so the Image and Text components must be gone or both
  // versions would be seen at once.
  EXPECT_FALSE(game.world.Find("Box0")->GetComponent<engine::Image>()) << "the panel's own boxes draw nothing";
  EXPECT_FALSE(game.world.Find("EnemyDialog")->FindChild("DialogBox")->FindChild("Text")->GetComponent<engine::Text>());

  game.FinishIntro();
  ASSERT_TRUE(game.WaitForQuestion());
  EXPECT_EQ(game.Calls("onUnityEndQuizQuestionEvent"),
            std::vector<std::string>{R"({"event_name":"question_start","question_serial":")" + game.AskedSerial() + R"("})"});
  engine::RecordingWebViewPage& question = *game.Shown("WebViewObjectEnemy_DialogBox");
  engine::RecordingWebViewPage& answers = *game.Shown("WebViewObjectPlayer_DialogBox");
  const auto& asked = *game.Handler().CurrentHostQuestion();
  // The wrapper's {0} takes the style and {1} the contents. Doubled braces in the style template
  // come out single: q{{color:{0};size:{1}}} becomes q{color:white;size:15}.
  EXPECT_EQ(question.Html(), "<style>q{color:white;size:15}</style>" + asked.contents);
  // Rebuilds the expected boxes from the question now asked, with each answer's paragraph tags
  // turned into a text-box div. The box id carries the answer's rank, which a click sends back.
  std::string boxes;
  for (const auto& answer : asked.answers) {
    boxes += "<b id='Box" + std::to_string(answer.rank) + "'>" +
             engine::ReplaceAll(engine::ReplaceAll(answer.contents, "<p>", "<div class='text-box' >"), "</p>", "</div>") + "</b>";
  }
  EXPECT_EQ(answers.Html(), "<style>a{box:/data/EndQuizBattle_AnswerBox.png;color:black;size:15}</style>" + boxes);
  // Any of the four questions may be the one asked, so the unescaped text is checked only when it
  // is this one.
  if (asked.serial == "s-1") {
    EXPECT_EQ(asked.contents, "<p>2 + 2 = <b>?</b></p>") << "host escapes read";
  }
  EXPECT_EQ(answers.Scripts(), (std::vector<std::string>{"Unity.call('ua=' + navigator.userAgent)",
                                                         R"(choose(url("file:///data/EndQuizBattle_AnswerBox.png"),)"
                                                         R"(url("file:///data/EndQuizBattle_AnswerBoxActive.png")))"}));
  EXPECT_EQ(question.Scripts().size(), 1u) << "the question gets no answer script";
  EXPECT_EQ(answers.BaseUrl(), "");
  EXPECT_EQ(answers.Settings().readableFiles,
            (std::vector<std::string>{"/data/EndQuizBattle_AnswerBox.png", "/data/EndQuizBattle_AnswerBoxActive.png"}));
  EXPECT_TRUE(answers.Settings().transparent);
  // Over the panel's "Webview" (1000 x 320 at (-100, -200) from the centre of a 1920 x 1080 screen).
  EXPECT_NEAR(answers.Rect().x, 360, 1);
  // The panel's centre lies at 960 - 100 = 860 across and 540 + 200 = 740 down from the top.
  // Taking off half its size, 500 and 160, gives the corner (360, 580).
  EXPECT_NEAR(answers.Rect().y, 580, 1);
  EXPECT_EQ(answers.Rect().width, 1000);
  EXPECT_EQ(answers.Rect().height, 320);
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(EndQuizHandler, EveryAnswerIsJudgedAndToldToTheHostInAskedOrderAndTheResultComesAtQuit) {
  EndQuizGame game;
  game.FinishIntro();
  std::vector<std::string> events, results;
  for (int turn = 0; turn < 5; ++turn) {
    ASSERT_TRUE(game.WaitForQuestion()) << "turn " << turn;
    // Tried once, before any answer: a press without a choice must send nothing to the host.
    if (turn == 0) {
      // No box chosen: the button only comes back after its click.
      game.AnswerButton().Press();
      EXPECT_FALSE(game.AnswerButton().interactable);
      game.Seconds(0.2);
      EXPECT_TRUE(game.AnswerButton().interactable);
      EXPECT_TRUE(game.Calls("onUnityEndQuizAnswerEvent").empty());
    }
    // The serial and the right rank are read before answering, while they still belong to the
    // question on show.
    const std::string serial = game.AskedSerial();
    const bool right = turn != 1;  // one wrong answer on purpose
    // Every question has three answers, so the next rank, wrapping from 2 to 0, is a wrong one
    // that exists.
    const int rank = right ? game.RightRank() : (game.RightRank() + 1) % 3;
    // The reference is taken while the view is up; it tests false once the object is destroyed.
    const engine::Ref<engine::SceneObject> shown = game.world.Find("WebViewObjectPlayer_DialogBox");
    game.Answer(rank);
    EXPECT_FALSE(shown) << "the views go with the answer";
    events.push_back(AnswerEvent(serial, rank, right));
    results.push_back(Result(serial, right, rank));
    // The whole list so far is compared on each turn, which also catches an event sent twice or
    // out of order.
    EXPECT_EQ(game.Calls("onUnityEndQuizAnswerEvent"), events);
  }
  EXPECT_EQ(game.Calls("onUnityEndQuizQuestionEvent").size(), 5u);
  ASSERT_TRUE(game.Until([&] { return game.world.HasEnded(); }));
  std::string expected = R"({"winGame":true,"results":[)";
  // Every result but the first gets a comma in front, which makes the list valid JSON.
  for (std::size_t i = 0; i < results.size(); ++i) expected += (i ? "," : "") + results[i];
  EXPECT_EQ(game.Calls("ReceiveEndQuizGameResultJSON"), std::vector<std::string>{expected + "]}"});
  EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(EndQuizHandler, ALostBattleListsOnlyTheAnsweredQuestionsAndNoRightAnswerMeansTheFirst) {
  json questions = json::array();
  // Passing -1 leaves every answer of these questions marked as not right.
  for (int q = 0; q < 5; ++q) questions.push_back(HostQuestion("n" + std::to_string(q), q, "<p>?</p>", {"<p>a</p>", "<p>b</p>"}, -1));
  EndQuizGame game(WithData(json{{"questions", questions}}.dump()));
  game.FinishIntro();
  std::vector<std::string> results;
  // Answer 1 is wrong each time, so three turns use up the three hearts and questions four and
  // five never reach the result.
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(game.WaitForQuestion());
    results.push_back(Result(game.AskedSerial(), false, 1));
    game.Answer(1);
  }
  ASSERT_TRUE(game.Until([&] { return game.world.HasEnded(); }));
  const std::vector<std::string> sent = game.Calls("ReceiveEndQuizGameResultJSON");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front(), R"({"winGame":false,"results":[)" + results[0] + "," + results[1] + "," + results[2] + "]}");

  // The same payload again, now choosing the first answer: it must be judged right although no
  // answer is marked so.
  EndQuizGame first(WithData(json{{"questions", questions}}.dump()));
  first.FinishIntro();
  ASSERT_TRUE(first.WaitForQuestion());
  first.Answer(0);
  // The battle may have left the question by now, so its serial is found through the battle's
  // first question, whose rank is the position in the host's list.
  EXPECT_EQ(first.Calls("onUnityEndQuizAnswerEvent").front(), AnswerEvent(first.Handler().questionList.questions[
      static_cast<std::size_t>(first.Quiz().questionSet[0].rank)].serial, 0, true));
}

TEST(EndQuizHandler, PageMessagesThatNameNoAnswerOfTheQuestionShownChangeNothing) {
  EndQuizGame game;
  game.FinishIntro();
  ASSERT_TRUE(game.WaitForQuestion());
  game.Click("EventClick_Box1");
  EXPECT_EQ(game.Handler().currentSelectedAnswer, 1);
  // Box3 is just past the three answers with ranks 0 to 2, and the last number does not fit in 32
  // bits. The others are negative, not a number, missing or not whole.
  for (const char* message : {"EventClick_Box3", "EventClick_Box-1", "EventClick_Boxx", "EventClick_Box", "EventClick_Box1.5",
                              "EventClick_Box99999999999"}) {
    game.Click(message);
    EXPECT_EQ(game.Handler().currentSelectedAnswer, 1) << message;
  }
  EXPECT_TRUE(game.exceptions.empty()) << game.exceptions.front();
  // One logged error for each of the six messages, and no exception among them.
  EXPECT_EQ(game.errors.size(), 6u);
  game.Click("ua=Mozilla/5.0");  // the answer to the page's user-agent script: only logged
  EXPECT_EQ(game.Handler().currentSelectedAnswer, 1);

  const std::string serial = game.AskedSerial();
  // Which question comes first is not assumed, so the expected verdict is worked out from the
  // question itself.
  const bool right = game.RightRank() == 1;
  game.AnswerButton().Press();
  game.Seconds(0.2);
  EXPECT_EQ(game.Calls("onUnityEndQuizAnswerEvent"), std::vector<std::string>{AnswerEvent(serial, 1, right)});
  // The choice is cleared after an answer, so it cannot count for the next question.
  EXPECT_EQ(game.Handler().currentSelectedAnswer, -1);
}

TEST(EndQuizHandler, APayloadTheBattleCannotUseIsReportedOnceAndNoResultIsSent) {
  const std::string good = HostQuestion("a", 0, "<p>x</p>", {"<p>1</p>", "<p>2</p>"}, 0).dump();
  struct Row {
    const char* name;
    std::string payload;
  };
  // The payloads go from unreadable, through readable but of the wrong shape, to single values out
  // of range. With two questions the ranks must be 0 and 1, so a rank of 2 is refused.
  const Row rows[] = {
      {"absent", ""},
      {"not JSON", "{questions:"},
      {"no questions", R"({"questions":[]})"},
      {"not a list", R"({"questions":"three"})"},
      {"an escape regular expressions lack", R"({"questions":[)" + HostQuestion("a", 0, R"(<p>\q</p>)", {"<p>1</p>"}, 0).dump() + "]}"},
      {"a trailing backslash", R"({"questions":[)" + HostQuestion("a", 0, "<p>1</p>", {"<p>\\"}, 0).dump() + "]}"},
      {"a question rank out of range", R"({"questions":[)" + good + "," + HostQuestion("b", 2, "<p>y</p>", {"<p>1</p>"}, 0).dump() + "]}"},
      {"an answer rank out of range",
       R"({"questions":[{"serial":"a","rank":0,"contents":"","answers":[{"contents":"","rightAnswer":true,"rank":-1}]}]})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EndQuizGame game(WithData(row.payload));
    game.Seconds(2);
    ASSERT_EQ(game.exceptions.size(), 1u) << ::testing::PrintToString(game.exceptions);
    EXPECT_NE(game.exceptions.front().find("invalid question payload"), std::string::npos) << game.exceptions.front();
    // The result is normally sent at quit, so its absence means something only after the world has
    // quit and run a frame.
    game.world.Quit(0);
    game.Frames(1);
    EXPECT_TRUE(game.Calls("ReceiveEndQuizGameResultJSON").empty());
  }
}

TEST(RegexUnescape, ReplacesTheEscapesOfRegularExpressionsAndRefusesTheOthers) {
  using endQuizBattleHandler::RegexUnescape;
  EXPECT_EQ(RegexUnescape(R"(a\tb\n\\ \" \< \x41\u00e9\u263A \uD83D\uDE00 \101 \cA)"),
            "a\tb\n\\ \" < A\xC3\xA9\xE2\x98\xBA \xF0\x9F\x98\x80 A \x01");
  EXPECT_EQ(RegexUnescape("plain <p>text</p>"), "plain <p>text</p>");
  for (const char* bad : {R"(\q)", R"(\_)", R"(\8)", R"(\x4)", R"(\uZZZZ)", R"(\c1)", "end\\"}) {
    EXPECT_THROW(RegexUnescape(bad), engine::FormatError) << bad;
  }
}

}  // namespace
}  // namespace endquiz_test
