#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/host_bridge.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/game_manager_component.h"
#include "framework/launcher_services.h"
#include "templates/endquiz/end_quiz_handler_records.h"

namespace endQuizBattle {
class EndQuizBattleSystem;
}

namespace endQuizBattleHandler {

class EndQuizWebView;

/// The host's questions from the game data, their HTML unescaped. Throws `engine::JsonError` for
/// a payload the battle cannot use (see `EndQuizHandler`).
QuestionList ReadQuestionPayload(const std::string& jsonString);

/// The end-quiz battle inside a host: the host's questions (the game data) replace the battle's,
/// each shown as HTML in two web views over the question panel; a click on an answer box in the
/// page chooses it, the panel's answer button judges it, drives the battle and tells the host;
/// at quit the host gets the whole result. The launcher copies it into the battle's scene as
/// "EndQuizHandler".
///
/// A payload that is not JSON, holds an escape regular expressions do not define, has no
/// question, or gives a question or answer a rank outside the positions of its list is reported
/// as an invalid payload and the set-up stops there.
class EndQuizHandler : public engine::Component {
 public:
  static constexpr const char* textSize = "15";

  /// Sends the two tracking events to the host.
  class EndQuizTracker {
   public:
    static constexpr const char* answerClickEventName = "answer_click";
    static constexpr const char* questionStartEventName = "question_start";
    static constexpr const char* questionStartMethod = "onUnityEndQuizQuestionEvent";
    static constexpr const char* answerClickMethod = "onUnityEndQuizAnswerEvent";

    EndQuizTracker() = default;
    explicit EndQuizTracker(engine::Ref<framework::LauncherServices> launcher) : tracker(launcher) {}
    void SendEventStartQuestionToAndroid(const QuestionStartTrack& questionStartTrack) const;
    void SendEventAnswerButtonClickToAndroid(const AnswerClickTrack& answerClickTrack) const;

    engine::Ref<framework::LauncherServices> tracker;
  };

  engine::Ref<engine::SceneObject> questionUI;
  QuestionList questionList;
  std::optional<GameResult> gameResult;
  engine::Ref<framework::GameManager::GameManagerComponent> battleSystem;  // the EndQuizBattleSystem
  engine::Ref<engine::Canvas> battleUICanvas;
  std::shared_ptr<const engine::ObjectTemplate> webViewSpawner;
  engine::Ref<engine::SceneObject> webViewPlaceHolderContainer;
  std::vector<WebviewContent> webviewContents;
  int currentSelectedAnswer = -1;
  engine::Ref<engine::Button> answerButton;
  std::string answerBoxPath = "EndQuizBattle_AnswerBox.png";
  std::string activeAnswerBoxPath = "EndQuizBattle_AnswerBoxActive.png";
  engine::Ref<framework::LauncherServices> manager;
  EndQuizTracker eqTracker;

  static engine::FieldList<EndQuizHandler> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// Reads the host's questions; throws for an invalid payload (see the class comment).
  void ReceiveQuestionPayload(const std::string& jsonString);
  void WrapHTMLTag(const Question& question);
  /// Gives the battle one question per host question, in host order, then shuffles them.
  void SendQuestionsToTemplate();
  /// The panel's own answer boxes and question text draw nothing from now on.
  void RemoveUIComponentFromTemplate();
  engine::SceneObject& CreateWebViewPlaceholder();
  void NewAnswerButtonListener();
  void AnswerCheckInUnityPlayer();
  void MapGameResult();
  std::string GenerateGameResultJSON();
  /// The host activity, or null (after an error line) when there is none.
  engine::HostBridge* GetCurrentActivity();

  endQuizBattle::EndQuizBattleSystem& Battle() const;
  /// Whether the set-up went through (the host's questions are in the battle).
  bool IsReady() const { return gameResult.has_value(); }
  /// The host question the battle is asking now, or null when it asks none.
  const Question* CurrentHostQuestion() const;
  /// The web view places, question place first as the container holds them.
  std::vector<engine::Ref<EndQuizWebView>> Placeholders() const;

 protected:
  void OnStart() override;
  void OnQuit() override;
};

}  // namespace endQuizBattleHandler
