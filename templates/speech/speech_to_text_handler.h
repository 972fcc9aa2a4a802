#pragma once

#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/host_bridge.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "templates/speech/speech_to_text_attribute.h"

namespace SpeechToText {

/// The bridge to the host's recogniser. The launcher copies it into a speech-to-text game; the
/// host then calls `GetSpeechResult`, `OnSpeechError` and `OnRMSChange` on it by object name.
/// It tells the host the language once, after the panel has stored it and at the latest just
/// before the first listening starts.
class SpeechToTextHandler : public engine::Component {
 public:
  engine::Ref<engine::Button> answerButton;
  std::string defaultLanguageCode = "id-ID";
  engine::Ref<SpeechToTextAttribute> speechToTextAttribute;

  static engine::FieldList<SpeechToTextHandler> ContentFields();
  const engine::MethodTable& Methods() const override;

  /// Sends the stored "Language" (or `defaultLanguageCode` when it is empty) to the host; only
  /// the first call sends.
  void SetLanguage();
  /// The answer button's press: bars shown, click sound, and the host starts listening. Without
  /// a host to listen the panel goes back to idle. Ignored while a stage change is pending.
  void OnStartListening();
  /// The host activity, or null (after an error line) when there is none.
  engine::HostBridge* GetCurrentActivity();

  void GetSpeechResult(const std::string& result);
  void OnSpeechError(const std::string& error);
  void OnRMSChange(const std::string& val);

 protected:
  /// Throws "Missing AnswerButton" when no active object has that name.
  void OnCreate() override;

 private:
  engine::Routine SetLanguageOnceStored();
  bool IsStageChangePending() const;

  bool m_languageSent = false;
};

}  // namespace SpeechToText
