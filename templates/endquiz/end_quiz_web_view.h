#pragma once

#include <memory>
#include <string>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/webview/web_view_object.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_handler.h"

namespace endQuizBattleHandler {

/// Owns one embedded web view over a rectangle of the battle's panel: opens it with its
/// handlers, places it, and loads its HTML.
class WebViewHandler : public engine::Component {
 public:
  engine::Ref<engine::WebViewObject> webViewObject;
  std::string htmlTag;
  engine::Ref<engine::RectTransform> containerRectTransform;
  bool supportEvents = false;
  std::string htmlWrapper;  // the page skeleton: {0} the style, {1} the body

  static engine::FieldList<WebViewHandler> ContentFields();

  /// The page skeleton around `content` with `style`.
  std::string HTMLWrapper(const std::string& content, const std::string& style) const;
  /// Places the view over `rectTransform`: its anchored position and size scaled by the canvas.
  void SetWebViewSize(const engine::RectTransform& rectTransform);

  /// A page message that names an answer box.
  virtual void AddEvents(const std::string& message) = 0;
  /// The script that makes the page's answer boxes choosable.
  virtual std::string GetJS() const = 0;
  virtual engine::Ref<engine::Canvas> GetCanvasRectTransform() const = 0;

 protected:
  engine::Routine InitiateWebViewObject();
  /// The only local files the page may read.
  virtual std::vector<std::string> ReadableFiles() const = 0;

 private:
  void OnPageMessage(const std::string& message);
  void OnPageLoaded(const std::string& message);
};

/// A place on the battle's panel where a web view shows the current question ("Enemy_...") or
/// its answers ("Player_..."). The view is made hidden while the panel is hidden, shown with the
/// panel, and ended at each answer.
class EndQuizWebView : public WebViewHandler {
 public:
  using WebviewContent = endQuizBattleHandler::WebviewContent;

  engine::Ref<EndQuizHandler> handler;
  engine::Ref<endQuizBattle::EndQuiz_QuizSystem> quizSystem;
  engine::Ref<endQuizBattle::EndQuizBattleSystem> battleSystem;
  engine::Ref<engine::SceneObject> webViewPlaceholder;
  engine::Ref<engine::SceneObject> currentWebViewObject;
  engine::Ref<engine::SceneObject> dialogObject;
  bool webViewSpawned = false;
  bool currentlyVisible = false;
  std::string answersStyle;   // {0} answer-box picture, {1} text colour, {2} text size
  std::string answersDiv;     // {0} box id, {1} answer HTML
  std::string questionStyle;  // {0} text colour, {1} text size
  std::string javascript;     // {0}, {1}: CSS values of the answer-box and chosen-box pictures

  static engine::FieldList<EndQuizWebView> ContentFields();

  void GetReferenceScript();
  void GetCurrentQuestionToWebView();
  void InitiateEndQuizWebView(const WebviewContent& content, engine::SceneObject& placeholder);
  /// Ends the current view; the next frame with the panel hidden prepares the next question's.
  void ResetWebView();
  void ClickAnswer(int currentSelectedAnswer);
  std::string SetStyleEnemyDialog(const std::string& color, const std::string& size) const;
  std::string SetStylePlayerDialog(const std::string& color, const std::string& size, const std::string& bgImage) const;
  std::string SetSingleAnswerBoxWebView(const std::string& answer, const std::string& boxID) const;

  void AddEvents(const std::string& message) override;
  std::string GetJS() const override;
  engine::Ref<engine::Canvas> GetCanvasRectTransform() const override;

 protected:
  void OnStart() override;
  void OnFrame() override;
  std::vector<std::string> ReadableFiles() const override;

 private:
  bool IsQuestionPlace() const;
};

/// Makes the two web view places over the battle's panel.
class WebViewSpawner : public engine::Component {
 public:
  std::shared_ptr<const engine::ObjectTemplate> webViewPlaceholder;

  static engine::FieldList<WebViewSpawner> ContentFields();

  /// Under the question panel: the answers place over "PlayerDialog/Webview", the question place
  /// over "EnemyDialog/DialogBox/Text".
  void SpawnPlaceholder();
};

}  // namespace endQuizBattleHandler
