/*
 * Describes the speech game to the framework as a single record that holds its template type, a
 * callback registering its components, its scene check and its sample. The record is built on the
 * first call and shared by later ones, so the returned reference stays valid.
 */
#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "templates/speech/speech_contract.h"
#include "templates/speech/speech_to_text_attribute.h"
#include "templates/speech/speech_to_text_game_manager.h"
#include "templates/speech/speech_to_text_handler.h"
#include "templates/speech/speech_to_text_stage_attribute.h"

namespace families {

/// The speech-to-text reading game.
const framework::TemplateFamily& speech() {
  static const framework::TemplateFamily family{
      .name = "speech",
      .templateTypes = {SpeechToText::SpeechToTextGameManager::templateType},
      .registerClasses =
          [](engine::ComponentRegistry& registry) {
            using namespace SpeechToText;
            // The second type argument is the registered base, so the framework's classes must
            // already be in the registry.
            registry.Register<SpeechToTextGameManager, framework::GameManager::GameManagerComponent>();
            registry.Register<SpeechToTextStageAttribute>();
            registry.Register<SpeechToTextAttribute>();
            registry.Register<SpeechToTextHandler>();
          },
      .sceneChecks = {SpeechToText::CheckSpeechContract},
      .samples = {"speech"},
  };
  return family;
}

}  // namespace families
