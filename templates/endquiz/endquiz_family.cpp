/*
 * Gives the framework one record for the quiz: its template type, the component classes to
 * register, the scene check and the sample name.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/endquiz/end_quiz_battle_system.h"
#include "templates/endquiz/end_quiz_contract.h"
#include "templates/endquiz/end_quiz_handler.h"
#include "templates/endquiz/end_quiz_hud.h"
#include "templates/endquiz/end_quiz_intro_dialogue_manager.h"
#include "templates/endquiz/end_quiz_player_dialog_box.h"
#include "templates/endquiz/end_quiz_quiz_system.h"
#include "templates/endquiz/end_quiz_unit.h"
#include "templates/endquiz/end_quiz_web_view.h"

namespace families {

/// The end-of-lesson quiz battle and its host bridge.
const framework::TemplateFamily& endquiz() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls give the same record.
  static const framework::TemplateFamily family{
      .name = "endquiz",
      .templateTypes = {endQuizBattle::EndQuizBattleSystem::templateType},
      .registerClasses =
          [](engine::ComponentRegistry& registry) {
            using namespace endQuizBattle;
            using namespace endQuizBattleHandler;
            // The second type names the base class. EndQuiz_QuizSystem holds the battle system
            // through that base and casts it back when needed.
            registry.Register<EndQuizBattleSystem, framework::GameManager::GameManagerComponent>();
            registry.Register<EndQuizHUD>();
            registry.Register<EndQuizUnit>();
            registry.Register<EndQuizIntroDialogueManager>();
            registry.Register<EndQuiz_QuizSystem>();
            registry.Register<EndQuizPlayerDialogBoxController>();
            registry.Register<EndQuizPlayerSingleDialogBox>();
            registry.Register<EndQuizHandler>();
            registry.Register<WebViewHandler>();
            // Registered after its base, which declares htmlWrapper; the ContentFields of
            // EndQuizWebView lists only the fields it adds itself.
            registry.Register<EndQuizWebView, WebViewHandler>();
            registry.Register<WebViewSpawner>();
          },
      .sceneChecks = {endQuizBattle::CheckEndQuizContract},
      .samples = {"endquiz"},
  };
  return family;
}

}  // namespace families
