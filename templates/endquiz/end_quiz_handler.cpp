/*
 * Connects the battle to the host application. At start it reads the host's questions from JSON,
 * builds HTML for the web views and fills the battle's panel with matching entries. A click on the
 * answer button is judged after its sound, passed to the battle as right or wrong, stored and
 * tracked. On quitting a finished battle the stored answers go to the Android activity as JSON.
 * Host and panel questions are linked by rank and not by position, because the panel's list is put
 * through a randomizing step after it is filled.
 */
#include "templates/endquiz/end_quiz_handler.h"

#include <stdexcept>

#include "engine/core/json_record.h"
#include "engine/core/log_stream.h"
#include "engine/core/runtime_platform.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_hud.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/end_quiz_web_view.h"
#include "templates/endquiz/regex_unescape.h"
#include "templates/endquiz/scene_lookup.h"

namespace endQuizBattleHandler {

using endQuizBattle::Child;
using endQuizBattle::Found;

namespace {

// An object that has no such component is left as it is.
template <class T>
void DestroyComponent(engine::World& world, const engine::SceneObject& object) {
  if (const engine::Ref<T> component = object.GetComponent<T>()) world.Destroy(*component);
}

/// A payload the battle cannot use; reported like malformed JSON.
class PayloadError : public engine::JsonError {
 public:
  explicit PayloadError(const std::string& what) : engine::JsonError("endquiz: invalid question payload: " + what) {}
};

}  // namespace

// The two picture paths hold their authored values only until OnStart, which replaces them with
// the paths of the copied files.
engine::FieldList<EndQuizHandler> EndQuizHandler::ContentFields() {
  return {{"webViewSpawner", &EndQuizHandler::webViewSpawner, "template of the container of the two web view places"},
          {"answerBoxPath", &EndQuizHandler::answerBoxPath, "answer-box picture, packaged with the player"},
          {"activeAnswerBoxPath", &EndQuizHandler::activeAnswerBoxPath, "chosen answer-box picture, packaged with the player"}};
}

// Both answer steps can be called by name; the delayed check after the button's sound depends on
// its entry here.
const engine::MethodTable& EndQuizHandler::Methods() const {
  static const engine::MethodTable table(
      Component::Methods(), {{"AnswerCheckInUnityPlayer", engine::MethodTable::Bind(&EndQuizHandler::AnswerCheckInUnityPlayer)},
                             {"NewAnswerButtonListener", engine::MethodTable::Bind(&EndQuizHandler::NewAnswerButtonListener)}});
  return table;
}

// For callers that cannot go on without the battle. CurrentHostQuestion and OnQuit make the cast
// themselves, because for them a missing battle is an ordinary case.
endQuizBattle::EndQuizBattleSystem& EndQuizHandler::Battle() const {
  const auto battle = engine::RefCast<endQuizBattle::EndQuizBattleSystem>(battleSystem);
  if (!battle) throw std::runtime_error("endquiz: the handler finds no EndQuizBattleSystem on \"EndQuizBattle/GameManager\"");
  return *battle;
}

void EndQuizHandler::OnStart() {
  engine::World& world = GetWorld();
  manager = Found(world, "Manager").GetComponent<framework::LauncherServices>();
  if (!manager) throw std::runtime_error("endquiz: \"Manager\" offers no launcher services");
  // The copies are read back in the order the paths were given, and at() throws if fewer than two
  // come back. This must precede the payload, whose answer HTML includes answerBoxPath.
  const std::vector<std::string> copies = manager->CopyPackagedFiles({answerBoxPath, activeAnswerBoxPath});
  answerBoxPath = copies.at(0);
  activeAnswerBoxPath = copies.at(1);

  engine::SceneObject& battle = Found(world, "EndQuizBattle");
  battleSystem = Child(battle, "GameManager").GetComponent<endQuizBattle::EndQuizBattleSystem>();
  engine::SceneObject& battleUI = Child(battle, "BattleUI");
  battleUICanvas = battleUI.GetComponent<engine::Canvas>();
  questionUI = Child(battleUI, "QuestionUI");
  answerButton = Child(Child(*questionUI, "PlayerDialog"), "AnswerButton").GetComponent<engine::Button>();
  // Clears the listeners already on the button, so that a click is not also handled by one of
  // them.
  answerButton->RemoveAllListeners();
  const engine::Ref<EndQuizHandler> self(*this);
  // The listener holds a reference object instead of a bare this; if the handler is gone, Get
  // yields null and the click does nothing.
  answerButton->AddListener([self] {
    if (EndQuizHandler* handler = self.Get()) handler->NewAnswerButtonListener();
  });

  RemoveUIComponentFromTemplate();
  // Has to come before the payload is read, because wrapping the questions in HTML goes through
  // these places and throws without them.
  webViewPlaceHolderContainer = CreateWebViewPlaceholder();
  ReceiveQuestionPayload(manager->GameDataJSON());
  SendQuestionsToTemplate();
  // Set once the questions have been accepted. If an earlier step throws, gameResult stays unset
  // and OnQuit sends nothing.
  gameResult = GameResult{};
  eqTracker = EndQuizTracker(manager);
}

// Takes away the template's own pictures and labels for the question and the answers, which the
// web views show instead. The objects themselves remain.
void EndQuizHandler::RemoveUIComponentFromTemplate() {
  engine::World& world = GetWorld();
  engine::SceneObject& boxes = Child(Child(*questionUI, "PlayerDialog"), "DialogBox");
  for (const engine::Ref<engine::SceneObject>& box : boxes.Children()) {
    // Children whose name does not contain "Box" are not answer boxes and keep their graphics.
    if (box->name.find("Box") == std::string::npos) continue;
    DestroyComponent<engine::Image>(world, *box);
    if (const engine::Ref<engine::SceneObject> highlight = box->FindChild("ActiveImage")) DestroyComponent<engine::Image>(world, *highlight);
    if (const engine::Ref<engine::SceneObject> label = box->FindChild("Text")) DestroyComponent<engine::Text>(world, *label);
  }
  DestroyComponent<engine::Text>(world, Child(Child(Child(*questionUI, "EnemyDialog"), "DialogBox"), "Text"));
}

engine::SceneObject& EndQuizHandler::CreateWebViewPlaceholder() {
  if (!webViewSpawner) throw std::runtime_error("endquiz: the handler has no webViewSpawner template");
  engine::World& world = GetWorld();
  engine::SceneObject& container = world.Instantiate(webViewSpawner->Root(), {1, 1, 1}, {0, 0, 0});
  container.SetParent(questionUI.Get(), false);
  container.name = webViewSpawner->Root().name;
  const engine::Ref<WebViewSpawner> spawner = container.GetComponent<WebViewSpawner>();
  if (!spawner) throw std::runtime_error("endquiz: the webViewSpawner template has no WebViewSpawner");
  spawner->SpawnPlaceholder();
  // The container sits under the question panel while its places are spawned and is then moved up
  // beside it. From there it is no longer a descendant of the panel, so the battle's switching of
  // the panel's graphics does not reach it.
  container.SetParent(questionUI->Parent().Get(), false);
  return container;
}

// Parses, checks and unescapes the whole payload before returning it, so a caller gets a usable
// list or a PayloadError. An empty list is refused as well.
QuestionList ReadQuestionPayload(const std::string& jsonString) {
  QuestionList list;
  try {
    list = engine::FromJson<QuestionList>(jsonString);
  } catch (const engine::JsonError& e) {
    throw PayloadError(e.what());
  }
  if (list.questions.empty()) throw PayloadError("it has no questions");
  // Ranks are used as positions (the serial of the question asked is questions[rank], a click
  // names an answer by its rank), so each must be one.
  const int count = static_cast<int>(list.questions.size());
  for (std::size_t q = 0; q < list.questions.size(); ++q) {
    const Question& question = list.questions[q];
    // With three questions the ranks 0, 1 and 2 pass, while 3 or -1 is refused with the question's
    // position and serial in the message.
    if (question.rank < 0 || question.rank >= count) {
      throw PayloadError("question " + std::to_string(q) + " (\"" + question.serial + "\") has the rank " +
                         std::to_string(question.rank) + ", outside 0.." + std::to_string(count - 1));
    }
    const int answers = static_cast<int>(question.answers.size());
    for (std::size_t a = 0; a < question.answers.size(); ++a) {
      const int rank = question.answers[a].rank;
      if (rank < 0 || rank >= answers) {
        throw PayloadError("answer " + std::to_string(a) + " of question \"" + question.serial + "\" has the rank " +
                           std::to_string(rank) + ", outside 0.." + std::to_string(answers - 1));
      }
    }
  }
  // Runs after the rank checks and changes the texts in place. A text that cannot be unescaped is
  // reported with its question's serial and as the same error type as the other payload faults.
  for (Question& question : list.questions) {
    try {
      question.contents = RegexUnescape(question.contents);
      for (Question::Answer& answer : question.answers) answer.contents = RegexUnescape(answer.contents);
    } catch (const engine::FormatError& e) {
      throw PayloadError("question \"" + question.serial + "\": " + e.what());
    }
  }
  return list;
}

void EndQuizHandler::ReceiveQuestionPayload(const std::string& jsonString) {
  // Read into a local first: if the payload is refused, the previous questions and their HTML are
  // still intact.
  QuestionList list = ReadQuestionPayload(jsonString);
  webviewContents.clear();
  for (const Question& question : list.questions) WrapHTMLTag(question);
  questionList = std::move(list);
}

// Adds one entry per host question, in the host's order. A place with "Enemy" in its name supplies
// the question's HTML, and any other place supplies the answers'.
void EndQuizHandler::WrapHTMLTag(const Question& question) {
  WebviewContent content;
  content.rank = question.rank;
  for (const engine::Ref<EndQuizWebView>& place : Placeholders()) {
    if (place->Object().name.find("Enemy") != std::string::npos) {
      content.questionHTML = place->HTMLWrapper(question.contents, place->SetStyleEnemyDialog("white", textSize));
    } else {
      std::string boxes;
      for (const Question::Answer& answer : question.answers) {
        // Boxes are named by the answer's rank, not by its place in the list: an answer of rank 2
        // becomes "Box2" even if it comes first.
        boxes += place->SetSingleAnswerBoxWebView(answer.contents, "Box" + std::to_string(answer.rank));
      }
      content.answersHTML = place->HTMLWrapper(boxes, place->SetStylePlayerDialog("black", textSize, answerBoxPath));
    }
  }
  webviewContents.push_back(std::move(content));
}

// Collects the places anew on each call and passes over children that have no EndQuizWebView.
std::vector<engine::Ref<EndQuizWebView>> EndQuizHandler::Placeholders() const {
  std::vector<engine::Ref<EndQuizWebView>> places;
  if (!webViewPlaceHolderContainer) throw std::runtime_error("endquiz: the web view places are gone");
  for (const engine::Ref<engine::SceneObject>& child : webViewPlaceHolderContainer->Children()) {
    if (const engine::Ref<EndQuizWebView> place = child->GetComponent<EndQuizWebView>()) places.push_back(place);
  }
  return places;
}

void EndQuizHandler::SendQuestionsToTemplate() {
  endQuizBattle::EndQuiz_QuizSystem& quiz = *questionUI->GetComponent<endQuizBattle::EndQuiz_QuizSystem>();
  // The panel's own questions are dropped, so the battle asks the host's alone.
  quiz.questionSet.clear();
  for (const Question& host : questionList.questions) {
    // Holds the position of the first answer marked right: marks of false, false, true give 2. It
    // stays 0 if none is marked.
    int trueAnswer = 0;
    for (std::size_t a = 0; a < host.answers.size(); ++a) {
      if (host.answers[a].rightAnswer) {
        trueAnswer = static_cast<int>(a);
        break;
      }
    }
    // The panel receives the number of answers and the right one; the wording stays in the HTML
    // built by WrapHTMLTag.
    endQuizBattle::EndQuiz_QuizSystem::Question question(std::vector<std::string>(host.answers.size()), "", trueAnswer);
    // The rank is the way back from a panel entry to its host question and serial, whatever order
    // the panel's list ends up in.
    question.rank = host.rank;
    quiz.questionSet.push_back(std::move(question));
  }
  engine::SceneObject& battleUI = Child(Found(GetWorld(), "EndQuizBattle"), "BattleUI");
  // Follows the filling of the list, since the enemy's health depends on how many questions there
  // are.
  Child(battleUI, "EnemyHUD").GetComponent<endQuizBattle::EndQuizHUD>()->SetEnemyMaxHealth();
  quiz.RandomizeQuestionSequence();
}

// Goes from the battle's counter to the panel entry and from its rank to the host's question: at
// number 0, a panel entry of rank 3 leads to questions[3]. Returns null if there is no battle or
// panel yet, or once the counter has passed the last question. The pointer is valid until
// questionList is replaced.
const Question* EndQuizHandler::CurrentHostQuestion() const {
  const auto battle = engine::RefCast<endQuizBattle::EndQuizBattleSystem>(battleSystem);
  const endQuizBattle::EndQuiz_QuizSystem* quiz = battle ? battle->questionAttribute.Get() : nullptr;
  if (!quiz) return nullptr;
  const int number = battle->currentQuestionNumber;
  if (number < 0 || number >= static_cast<int>(quiz->questionSet.size())) return nullptr;
  const int rank = quiz->questionSet[static_cast<std::size_t>(number)].rank;
  if (rank < 0 || rank >= static_cast<int>(questionList.questions.size())) return nullptr;
  return &questionList.questions[static_cast<std::size_t>(rank)];
}

void EndQuizHandler::NewAnswerButtonListener() {
  engine::Button& button = *answerButton;
  // The check is put off until the button's sound has played; with the button disabled meanwhile,
  // a second click cannot queue a second check for the same question.
  button.SetInteractable(false);
  CallLater("AnswerCheckInUnityPlayer", questionUI->GetComponent<endQuizBattle::EndQuiz_QuizSystem>()->PlayAnswerButtonAudio());
}

void EndQuizHandler::AnswerCheckInUnityPlayer() {
  // A negative value means that no answer is chosen. The button is freed and the turn is not used
  // up.
  if (currentSelectedAnswer < 0) {
    answerButton->SetInteractable(true);
    return;
  }
  // The host question and the panel entry must be fetched before the battle is told the answer,
  // because that call advances currentQuestionNumber; afterwards the lookup would give the next
  // question, or null after the last.
  const Question* asked = CurrentHostQuestion();
  if (!asked) throw std::runtime_error("endquiz: an answer while no question is asked");
  endQuizBattle::EndQuizBattleSystem& battle = Battle();
  const endQuizBattle::EndQuiz_QuizSystem::Question& panel =
      battle.questionAttribute->questionSet[static_cast<std::size_t>(battle.currentQuestionNumber)];
  GameResult::Result result;
  result.answerRank = currentSelectedAnswer;
  result.questionSerial = asked->serial;
  if (panel.trueAnswer == currentSelectedAnswer) {
    GetWorld().Log().Info("ANSWER RIGHT");
    result.correctAnswer = true;
    battle.CorrectAnswerResponse();
  } else {
    GetWorld().Log().Info("ANSWER WRONG");
    result.correctAnswer = false;
    battle.WrongAnswerResponse();
  }
  // Clears the choice, so that a click on the next question before choosing counts as no answer.
  currentSelectedAnswer = -1;
  for (const engine::Ref<EndQuizWebView>& place : Placeholders()) place->ResetWebView();
  gameResult->results.push_back(result);
  AnswerClickTrack track;
  track.question_serial = result.questionSerial;
  track.answerRank = result.answerRank;
  track.rightAnswer = result.correctAnswer;
  eqTracker.SendEventAnswerButtonClickToAndroid(track);
  answerButton->SetInteractable(true);
}

void EndQuizHandler::OnQuit() {
  const auto battle = engine::RefCast<endQuizBattle::EndQuizBattleSystem>(battleSystem);
  // Leaving in the middle of a battle sends nothing to the host: gameIsDone is set at the end of
  // the win or lose sequence.
  if (!battle || !battle->gameIsDone || !gameResult) return;
  // Copies the outcome into the result, so it has to run before the JSON is made.
  MapGameResult();
  GenerateGameResultJSON();
}

void EndQuizHandler::MapGameResult() { gameResult->winGame = Battle().winGame; }

// The JSON is logged and returned even when there is no activity to receive it.
std::string EndQuizHandler::GenerateGameResultJSON() {
  const std::string json = engine::ToJson(*gameResult);
  GetWorld().Log().Info("[UNITY-LOG] gameResultJson: " + json);
  if (engine::HostBridge* activity = GetCurrentActivity()) activity->CallActivity("ReceiveEndQuizGameResultJSON", {json});
  return json;
}

// Gives the host bridge on Android and null on other platforms. A null is logged as an error here,
// and the caller has to test for it.
engine::HostBridge* EndQuizHandler::GetCurrentActivity() {
  engine::World& world = GetWorld();
  engine::HostBridge* host = world.Platform() == engine::RuntimePlatform::Android ? world.Host() : nullptr;
  if (!host) world.Log().Error("Activity in EndQuizHandler is null");
  return host;
}

// Uses the launcher services given to the tracker at the end of OnStart, so events can be sent
// only after that.
void EndQuizHandler::EndQuizTracker::SendEventStartQuestionToAndroid(const QuestionStartTrack& questionStartTrack) const {
  tracker->TrackGameEvent(questionStartMethod, engine::ToJson(questionStartTrack));
}

void EndQuizHandler::EndQuizTracker::SendEventAnswerButtonClickToAndroid(const AnswerClickTrack& answerClickTrack) const {
  tracker->TrackGameEvent(answerClickMethod, engine::ToJson(answerClickTrack));
}

}  // namespace endQuizBattleHandler
