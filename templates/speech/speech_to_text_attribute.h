#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "templates/speech/speech_to_text_game_manager.h"

namespace SpeechToText {

/// The speech panel "Speech": the answer button, the loudness bars of its child "Visualizer" and
/// the sounds; it stores the recognition language under "Language" when it starts.
class SpeechToTextAttribute : public engine::Component {
 public:
  static constexpr const char* languageKey = "Language";

  engine::Ref<SpeechToTextGameManager> gmScript;            // on "GameManager", found at start
  std::vector<engine::Ref<engine::RectTransform>> visualizerBars;  // the bars, in child order
  engine::Vec2 visualizerIdleConst;                         // the first bar's size at rest
  std::vector<float> barsSensitivity{4, 6, 4};              // height per unit of loudness, bars 0-2
  std::string langCode;                                     // e.g. "id-ID"
  engine::Ref<engine::AudioSource> resultReceivedAudio;     // on "Speech"
  engine::Ref<engine::AudioSource> clickButtonAudio;        // on "AnswerButton"
  engine::Color barColor;

  static engine::FieldList<SpeechToTextAttribute> ContentFields();

  /// Colours the active stage's sentence against the heard words, then judges the whole text.
  void ReceiveResult(const std::string& result);
  std::vector<std::string> SplitResultSpeech(const std::string& result) const;
  /// Listening: the answer button stops taking presses and the bars show.
  void VisualizerActive();
  /// Back to idle: bars at rest and hidden, the answer button pressable.
  void VisualizerDeactive();
  /// Bars 0, 1 and 2 grow by the loudness `value` (a decimal number) times their sensitivity;
  /// further bars stay. Throws `FormatError` for a text that is not a number (the bars keep
  /// their size).
  void VisualizerMovement(const std::string& value);
  /// A failed recognition: back to idle, and the stage's wrong sound.
  void ErrorReceivingResult();
  /// Set once this panel has written its language.
  bool HasStoredLanguage() const { return m_languageStored; }

 protected:
  void OnStart() override;

 private:
  engine::SceneObject& Visualizer() const;
  void SetAnswerButtonInteractable(bool interactable);

  bool m_languageStored = false;
};

}  // namespace SpeechToText
