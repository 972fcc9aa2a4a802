/*
 * Connects the speech panel with the recogniser on the Android host. A button press goes out
 * through OnStartListening, while results, errors and loudness come back as text and are handed to
 * the panel. The language goes out once, on whichever comes first: the routine that waits for the
 * panel to store it, the first accepted press or a direct SetLanguage call. OnCreate has to find
 * the button and the panel first, because presses and host calls work on that panel.
 */
#include "templates/speech/speech_to_text_handler.h"

#include <stdexcept>

#include "engine/core/log_stream.h"
#include "engine/core/preference_store.h"
#include "engine/core/runtime_platform.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace SpeechToText {

engine::FieldList<SpeechToTextHandler> SpeechToTextHandler::ContentFields() {
  return {{"defaultLanguageCode", &SpeechToTextHandler::defaultLanguageCode, "language sent when the game stores none"}};
}

const engine::MethodTable& SpeechToTextHandler::Methods() const {
  using engine::MethodTable;
  // The host calls these methods by name, so renaming an entry also means changing the host's
  // side.
  static const MethodTable table(Component::Methods(),
                                 {{"GetSpeechResult", MethodTable::Bind(&SpeechToTextHandler::GetSpeechResult)},
                                  {"OnSpeechError", MethodTable::Bind(&SpeechToTextHandler::OnSpeechError)},
                                  {"OnRMSChange", MethodTable::Bind(&SpeechToTextHandler::OnRMSChange)},
                                  {"SetLanguage", MethodTable::Bind(&SpeechToTextHandler::SetLanguage)},
                                  {"OnStartListening", MethodTable::Bind(&SpeechToTextHandler::OnStartListening)}});
  return table;
}

void SpeechToTextHandler::OnCreate() {
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> button = world.Find("AnswerButton");
  answerButton = button ? button->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
  if (!answerButton) throw std::runtime_error("Missing AnswerButton");
  const engine::Ref<engine::SceneObject> speech = world.Find("Speech");
  speechToTextAttribute = speech ? speech->GetComponent<SpeechToTextAttribute>() : engine::Ref<SpeechToTextAttribute>();
  if (!speechToTextAttribute) throw std::runtime_error("speech: no SpeechToTextAttribute on an active object \"Speech\"");
  const engine::Ref<SpeechToTextHandler> self(*this);
  // The press goes through a checked reference instead of a bare this, so it does nothing when the
  // handler is gone.
  answerButton->AddListener([self] {
    if (SpeechToTextHandler* handler = self.Get()) handler->OnStartListening();
  });
  StartRoutine(SetLanguageOnceStored());
}

// The wait also ends when the panel is gone, as its flag could then never be set and the routine
// would not finish.
engine::Routine SpeechToTextHandler::SetLanguageOnceStored() {
  // The handler is made as the game scene finishes loading, before the panel has started and
  // stored this game's language; what is stored until then may be an earlier game's.
  co_await engine::WaitUntil([this] { return !speechToTextAttribute || speechToTextAttribute->HasStoredLanguage(); });
  SetLanguage();
}

engine::HostBridge* SpeechToTextHandler::GetCurrentActivity() {
  engine::World& world = GetWorld();
  // On platforms other than Android the result is null even if the world has a host, and callers
  // must test for it.
  engine::HostBridge* host = world.Platform() == engine::RuntimePlatform::Android ? world.Host() : nullptr;
  if (!host) world.Log().Error("Activity in SpeechToTextHandler is null");
  return host;
}

void SpeechToTextHandler::SetLanguage() {
  // Both the waiting routine and each accepted press arrive here, and the host should hear the
  // language a single time.
  if (m_languageSent) return;
  m_languageSent = true;
  engine::World& world = GetWorld();
  std::string language = world.Preferences().GetString(SpeechToTextAttribute::languageKey);
  if (language.empty()) language = defaultLanguageCode;
  world.Log().Info("Speech language is : " + language);
  if (engine::HostBridge* activity = GetCurrentActivity()) activity->CallActivity("SetLanguage", {language});
}

bool SpeechToTextHandler::IsStageChangePending() const {
  const SpeechToTextAttribute& panel = *speechToTextAttribute;
  return panel.gmScript && panel.gmScript->IsStageChangePending();
}

void SpeechToTextHandler::OnStartListening() {
  if (IsStageChangePending()) return;
  // A press can come before the waiting routine has resumed, and the host needs the language
  // before it listens.
  SetLanguage();
  SpeechToTextAttribute& panel = *speechToTextAttribute;
  panel.VisualizerActive();
  if (panel.clickButtonAudio) panel.clickButtonAudio->Play();
  engine::HostBridge* activity = GetCurrentActivity();
  if (!activity) {
    // No result will ever come: the button would look as if it listened for ever.
    panel.VisualizerDeactive();
    return;
  }
  try {
    activity->CallActivity("OnStartListening", {});
  } catch (const engine::HostError&) {
    // A failed start brings no result that would reset the panel, so the button is made pressable
    // again before the error travels on.
    panel.VisualizerDeactive();
    throw;
  }
}

void SpeechToTextHandler::GetSpeechResult(const std::string& result) {
  // If the host delivers a winning text twice, the first schedules the stage change and the second
  // stops here, without sound or repainting.
  if (IsStageChangePending()) return;
  SpeechToTextAttribute& panel = *speechToTextAttribute;
  // The panel returns to idle before the judging, so the button is usable again even if
  // ReceiveResult throws.
  panel.VisualizerDeactive();
  if (panel.resultReceivedAudio) panel.resultReceivedAudio->Play();
  panel.ReceiveResult(result);
  GetWorld().Log().Info(result + " is from android");
}

void SpeechToTextHandler::OnSpeechError(const std::string& error) {
  // An error is not judged as an answer: the stage stays, its wrong sound plays and the child can
  // press again.
  speechToTextAttribute->ErrorReceivingResult();
  GetWorld().Log().Info(error);
}

void SpeechToTextHandler::OnRMSChange(const std::string& val) { speechToTextAttribute->VisualizerMovement(val); }

}  // namespace SpeechToText
