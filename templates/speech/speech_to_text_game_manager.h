#pragma once

#include <string>

#include "framework/game_manager_component.h"

namespace SpeechToText {

class SpeechToTextStageAttribute;

/// The speech-to-text game ("speechToText"): each stage is won when the recognised text equals
/// its sentence, ignoring letter case. Wrong results are not counted as wrong answers.
class SpeechToTextGameManager : public framework::GameManager::GameManagerComponent {
 public:
  static constexpr const char* templateType = "speechToText";

  const engine::MethodTable& Methods() const override;

  /// A match starts the progression bar and schedules `NextStage` after the stage's winner
  /// sound; anything else plays the wrong sound. Ignored while a stage change is pending.
  void CompareResultWithAnswer(const std::string& result);
  /// Shows the next stage, or ends the game after the last one.
  void NextStage();
  void InitializeSpeechToText();
  /// From a won stage until the next stage has set itself up: presses and results are ignored.
  bool IsStageChangePending() const;
  /// The active stage's sentence holder; throws when the stage has none.
  SpeechToTextStageAttribute& ActiveStageAttribute() const;

 protected:
  void OnStart() override;

 private:
  bool m_nextStageScheduled = false;
};

}  // namespace SpeechToText
