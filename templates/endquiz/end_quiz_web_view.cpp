/*
 * Shows the current question and its answers as HTML in embedded web views laid over the battle's
 * panel. The spawner makes one place for the answers and one for the question; each place then
 * follows the quiz system's isQuestionState from its frame callback, preparing a hidden view while
 * the state is off and showing it once the state is on. Clicks return as page messages and are
 * checked against the host's current question before the handler's selected answer changes.
 * ResetWebView ends a view and clears the flags, so that OnFrame can prepare another.
 */
#include "templates/endquiz/end_quiz_web_view.h"

#include <stdexcept>

#include "engine/core/log_stream.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_handler.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/scene_lookup.h"

namespace endQuizBattleHandler {

using endQuizBattle::Child;
using endQuizBattle::Found;

namespace {

engine::RectTransform& RectOf(const engine::SceneObject& object) {
  const engine::Ref<engine::RectTransform> rect = object.GetComponent<engine::RectTransform>();
  // Fails with the object's path, so a badly built scene names the object at fault.
  if (!rect) throw std::runtime_error("endquiz: " + object.Path() + " has no RectTransform");
  return *rect;
}

// The CSS value of a picture file: url("file://PATH").
std::string CssUrl(const std::string& path) { return "url(\"file://" + path + "\")"; }

}  // namespace

// WebViewHandler

engine::FieldList<WebViewHandler> WebViewHandler::ContentFields() {
  return {{"htmlWrapper", &WebViewHandler::htmlWrapper, "page skeleton: {0} the style, {1} the body"}};
}

std::string WebViewHandler::HTMLWrapper(const std::string& content, const std::string& style) const {
  // The order is swapped on purpose: the skeleton numbers the style {0} and the body {1}, while
  // the parameters come the other way round.
  return engine::FormatComposite(htmlWrapper, {style, content});
}

void WebViewHandler::SetWebViewSize(const engine::RectTransform& rectTransform) {
  const float scale = GetCanvasRectTransform()->ScaleFactor();
  const engine::Vec2 position = rectTransform.AnchoredPosition();
  const engine::Vec2 size = rectTransform.Size();
  engine::WebViewObject& view = *webViewObject;
  // Position and size are both multiplied by the canvas scale: at a scale of 1.5, an anchored
  // position of (100, 50) becomes (150, 75).
  view.SetCenterPositionWithScale({position.x * scale, position.y * scale}, {size.x * scale, size.y * scale});
  // Placing a view also hides it, so it has to be shown again afterwards; EndQuizWebView does that
  // in OnFrame.
  view.SetVisibility(false);
}

// Nothing in the body waits; the co_return at the end is what makes it a coroutine. It reads
// webViewObject, containerRectTransform and htmlTag, so these must be set before it is started.
engine::Routine WebViewHandler::InitiateWebViewObject() {
  const engine::Ref<WebViewHandler> self(*this);
  // Makes a callback that writes the page's message into `form` and logs it. The callback holds
  // its own copies of all it captures, so it can outlive this routine; `form` is kept as a bare
  // pointer and therefore has to be a string literal.
  auto logged = [self](const char* form, bool error) {
    return [self, form, error](const std::string& message) {
      WebViewHandler* handler = self.Get();
      if (!handler) return;
      const std::string line = engine::FormatComposite(form, {message});
      if (error) {
        handler->GetWorld().Log().Error(line);
      } else {
        handler->GetWorld().Log().Info(line);
      }
    };
  };
  engine::WebViewHandlers handlers;
  handlers.message = [self](const std::string& message) {
    if (WebViewHandler* handler = self.Get()) handler->OnPageMessage(message);
  };
  handlers.error = logged("CallOnError[{0}]", true);
  handlers.loaded = [self](const std::string& message) {
    if (WebViewHandler* handler = self.Get()) handler->OnPageLoaded(message);
  };
  handlers.started = logged("CallOnStarted[{0}]", false);
  handlers.hooked = logged("CallOnHooked[{0}]", false);
  engine::WebViewSettings settings;
  settings.transparent = true;
  settings.zoom = true;
  settings.ua = "";
  settings.androidForceDarkMode = 1;
  settings.enableWKWebView = true;
  settings.wkContentMode = 0;
  settings.readableFiles = ReadableFiles();
  // The handlers are handed over before any HTML is loaded, so the page's first messages already
  // have a receiver. Both arguments are moved from and must not be used below.
  webViewObject->Init(std::move(handlers), std::move(settings));
  SetWebViewSize(*containerRectTransform);
  // Without HTML the view is still opened and placed, but no page is loaded into it.
  if (!htmlTag.empty()) webViewObject->LoadHTML(htmlTag, "");
  co_return;
}

void WebViewHandler::OnPageMessage(const std::string& message) {
  GetWorld().Log().Info(engine::FormatComposite("CallFromJS[{0}]", {message}));
  // Other messages, such as the "ua=" one that OnPageLoaded asks for, are only logged.
  if (engine::Contains(message, "EventClick_")) AddEvents(message);
}

void WebViewHandler::OnPageLoaded(const std::string& message) {
  GetWorld().Log().Info(engine::FormatComposite("CallOnLoaded[{0}]", {message}));
  engine::WebViewObject& view = *webViewObject;
  // The answer comes back through the message handler, so the browser's user agent ends up in the
  // log as a "CallFromJS" line.
  view.EvaluateJS("Unity.call('ua=' + navigator.userAgent)");
  // Runs only after the page has loaded, because the script works on the page's answer boxes. The
  // question place has supportEvents off and gets no script.
  if (supportEvents) view.EvaluateJS(GetJS());
}

// EndQuizWebView

engine::FieldList<EndQuizWebView> EndQuizWebView::ContentFields() {
  return {{"answersStyle", &EndQuizWebView::answersStyle, "answers style: {0} box picture, {1} colour, {2} size"},
          {"answersDiv", &EndQuizWebView::answersDiv, "one answer box: {0} its id, {1} the answer"},
          {"questionStyle", &EndQuizWebView::questionStyle, "question style: {0} colour, {1} size"},
          {"javascript", &EndQuizWebView::javascript, "answers script: {0} box picture, {1} chosen box picture (CSS values)"}};
}

void EndQuizWebView::OnStart() {
  webViewPlaceholder = Object();
  GetReferenceScript();
}

void EndQuizWebView::GetReferenceScript() {
  engine::World& world = GetWorld();
  handler = Found(world, "EndQuizHandler").GetComponent<EndQuizHandler>();
  if (!handler) throw std::runtime_error("endquiz: \"EndQuizHandler\" has no EndQuizHandler");
  // Reads questionUI from the handler, which must have been filled before this component starts.
  quizSystem = handler->questionUI->GetComponent<endQuizBattle::EndQuiz_QuizSystem>();
  battleSystem = Child(Found(world, "EndQuizBattle"), "GameManager").GetComponent<endQuizBattle::EndQuizBattleSystem>();
}

// The spawner's name prefix decides the role: "Enemy_DialogBox" is the question place and
// "Player_DialogBox" the answers place. Changing a prefix there changes which HTML is loaded here.
bool EndQuizWebView::IsQuestionPlace() const { return Object().name.find("Enemy") != std::string::npos; }

void EndQuizWebView::OnFrame() {
  // Without the host's questions (a payload that was refused) there is nothing to show.
  if (!handler->IsReady()) return;
  const endQuizBattle::EndQuiz_QuizSystem& quiz = *quizSystem;
  if (!quiz.isQuestionState && !webViewSpawned) {
    // Marked first: a question without its HTML is reported once, not every frame.
    webViewSpawned = true;
    currentlyVisible = false;
    GetCurrentQuestionToWebView();
  }
  // The flag is set before the view is tested, so this block runs once for each time the panel is
  // shown, even when there is no view.
  if (quiz.isQuestionState && !currentlyVisible) {
    currentlyVisible = true;
    if (!webViewObject) return;  // after the last question no view is prepared
    webViewObject->SetVisibility(true);
    // Both places reach this point, but only the question place reports, so one question sends one
    // start event.
    if (IsQuestionPlace()) {
      const Question* asked = handler->CurrentHostQuestion();
      if (!asked) throw std::runtime_error("endquiz: a question is shown that the host did not give");
      QuestionStartTrack track;
      track.question_serial = asked->serial;
      handler->eqTracker.SendEventStartQuestionToAndroid(track);
    }
  }
}

void EndQuizWebView::GetCurrentQuestionToWebView() {
  const endQuizBattle::EndQuiz_QuizSystem& quiz = *quizSystem;
  const int number = battleSystem->currentQuestionNumber;
  // Past the last question no view is made. webViewSpawned is already true by then, so OnFrame
  // does not try again until a reset.
  if (number < 0 || number >= static_cast<int>(quiz.questionSet.size())) return;
  const int rank = quiz.questionSet[static_cast<std::size_t>(number)].rank;
  // Matches by rank and not by position, so the HTML list need not be in the same order as
  // questionSet. If two entries share a rank, the first one is used.
  for (const WebviewContent& content : handler->webviewContents) {
    if (content.rank == rank) {
      InitiateEndQuizWebView(content, *webViewPlaceholder);
      return;
    }
  }
  throw std::runtime_error("endquiz: no HTML was made for the question of rank " + std::to_string(rank));
}

void EndQuizWebView::InitiateEndQuizWebView(const WebviewContent& content, engine::SceneObject& placeholder) {
  // The view gets an object of its own, kept in currentWebViewObject so that ResetWebView can
  // destroy it and leave the placeholder standing.
  engine::SceneObject& host = GetWorld().CreateObject("WebViewObject" + placeholder.name);
  currentWebViewObject = host;
  webViewObject = host.AddComponent<engine::WebViewObject>();
  containerRectTransform = RectOf(placeholder);
  // These fields are the routine's input and have to be complete before StartRoutine. Only the
  // answers place takes clicks, and the same flag picks its HTML.
  supportEvents = !IsQuestionPlace();
  htmlTag = supportEvents ? content.answersHTML : content.questionHTML;
  StartRoutine(InitiateWebViewObject());
}

void EndQuizWebView::ResetWebView() {
  // May be called with no view open; then only the references and flags are cleared.
  if (engine::SceneObject* host = currentWebViewObject.Get()) GetWorld().Destroy(*host);
  currentWebViewObject = nullptr;
  webViewObject = nullptr;
  webViewSpawned = false;
  currentlyVisible = false;
}

void EndQuizWebView::ClickAnswer(int currentSelectedAnswer) { handler->currentSelectedAnswer = currentSelectedAnswer; }

void EndQuizWebView::AddEvents(const std::string& message) {
  // What remains is the answer's index: "EventClick_Box2" leaves "2". With three answers 0 to 2
  // are accepted, while "EventClick_Box3" and text that is no number are refused below.
  const std::string rankText = engine::RemoveAll(message, "EventClick_Box");
  const Question* asked = handler->CurrentHostQuestion();
  int rank = -1;
  try {
    rank = engine::ParseInt32(rankText);
  } catch (const engine::FormatError&) {
    rank = -1;
  }
  // Only a box of the question shown can be chosen; anything else leaves the choice as it was.
  if (!asked || rank < 0 || rank >= static_cast<int>(asked->answers.size())) {
    GetWorld().Log().Error("endquiz: the page message \"" + message + "\" names no answer of the question shown; ignored");
    return;
  }
  ClickAnswer(rank);
}

std::string EndQuizWebView::GetJS() const {
  // Both paths become CSS url values with a file address, which is why ReadableFiles has to name
  // the same two pictures.
  return engine::FormatComposite(javascript, {CssUrl(handler->answerBoxPath), CssUrl(handler->activeAnswerBoxPath)});
}

engine::Ref<engine::Canvas> EndQuizWebView::GetCanvasRectTransform() const { return handler->battleUICanvas; }

std::vector<std::string> EndQuizWebView::ReadableFiles() const { return {handler->answerBoxPath, handler->activeAnswerBoxPath}; }

std::string EndQuizWebView::SetStyleEnemyDialog(const std::string& color, const std::string& size) const {
  return engine::FormatComposite(questionStyle, {color, size});
}

std::string EndQuizWebView::SetStylePlayerDialog(const std::string& color, const std::string& size,
                                                 const std::string& bgImage) const {
  // The picture is the last parameter but fills {0}, as answersStyle numbers it first.
  return engine::FormatComposite(answersStyle, {bgImage, color, size});
}

std::string EndQuizWebView::SetSingleAnswerBoxWebView(const std::string& answer, const std::string& boxID) const {
  // Swaps paragraph tags for the styled block: "<p>4</p>" becomes "<div class='text-box'
  // >4</div>". Only the exact text "<p>" is matched.
  const std::string boxed = engine::ReplaceAll(engine::ReplaceAll(answer, "<p>", "<div class='text-box' >"), "</p>", "</div>");
  return engine::FormatComposite(answersDiv, {boxID, boxed});
}

// WebViewSpawner

engine::FieldList<WebViewSpawner> WebViewSpawner::ContentFields() {
  return {{"webViewPlaceholder", &WebViewSpawner::webViewPlaceholder, "template of one web view place"}};
}

void WebViewSpawner::SpawnPlaceholder() {
  if (!webViewPlaceholder) throw std::runtime_error("endquiz: the spawner has no webViewPlaceholder template");
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> panel = Object().Parent();
  if (!panel) throw std::runtime_error("endquiz: the web view spawner is not under the question panel");
  engine::SceneObject& playerDialog = Child(*panel, "PlayerDialog");
  engine::SceneObject& enemyBox = Child(Child(*panel, "EnemyDialog"), "DialogBox");
  struct Place {
    const char* prefix;
    engine::SceneObject& over;    // the rectangle it covers
    engine::SceneObject& dialog;  // the dialogue box it stands for
  };
  // Size and position come from `over`, name and dialogObject from `dialog`. For the answers these
  // are two separate children of "PlayerDialog"; for the question, `over` is the text inside the
  // dialogue box.
  const Place places[] = {{"Player_", Child(playerDialog, "Webview"), Child(playerDialog, "DialogBox")},
                          {"Enemy_", Child(enemyBox, "Text"), enemyBox}};
  for (const Place& place : places) {
    engine::SceneObject& copy = world.Instantiate(webViewPlaceholder->Root(), &Object());
    RectOf(copy).SetSize(RectOf(place.over).Size());
    copy.transform.SetPosition(place.over.transform.Position());
    // IsQuestionPlace reads this name, so it must be set before the view's frames begin.
    copy.name = place.prefix + place.dialog.name;
    const engine::Ref<EndQuizWebView> view = copy.GetComponent<EndQuizWebView>();
    if (!view) throw std::runtime_error("endquiz: the webViewPlaceholder template has no EndQuizWebView");
    view->dialogObject = place.dialog;
  }
}

}  // namespace endQuizBattleHandler
