/*
 * Takes the speech game from one stage to the next. A recognised text enters through
 * CompareResultWithAnswer, which plays the wrong sound or advances the progression bar and
 * schedules NextStage; that call shows the following stage or ends the game. From the win until
 * the new stage has started, IsStageChangePending holds further results back.
 */
#include "templates/speech/speech_to_text_game_manager.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "framework/stage_attribute.h"
#include "templates/speech/speech_to_text_stage_attribute.h"

namespace SpeechToText {

const engine::MethodTable& SpeechToTextGameManager::Methods() const {
  // CallLater refers to NextStage by this text, so the two spellings must stay the same.
  static const engine::MethodTable table(GameManagerComponent::Methods(),
                                         {{"NextStage", engine::MethodTable::Bind(&SpeechToTextGameManager::NextStage)}});
  return table;
}

void SpeechToTextGameManager::OnStart() {
  GetGameTemplateRecorder().SetTemplateType(templateType);
  InitializeSpeechToText();
  SetProgressionBarGameObject(GetWorld().Find("ProgressionBarCanvas"));
}

void SpeechToTextGameManager::InitializeSpeechToText() { InitializeGameManager(); }

SpeechToTextStageAttribute& SpeechToTextGameManager::ActiveStageAttribute() const {
  const engine::Ref<engine::SceneObject> stage = ActiveStage();
  if (!stage) throw std::runtime_error("speech: there is no active stage");
  const engine::Ref<SpeechToTextStageAttribute> attribute = stage->GetComponent<SpeechToTextStageAttribute>();
  if (!attribute) throw std::runtime_error("speech: " + stage->name + " has no SpeechToTextStageAttribute");
  return *attribute;
}

bool SpeechToTextGameManager::IsStageChangePending() const {
  if (m_nextStageScheduled) return true;
  // The stage shown by the last change sets its sentence up at its first frame.
  const engine::Ref<engine::SceneObject> stage = ActiveStage();
  if (!stage) return false;
  const engine::Ref<SpeechToTextStageAttribute> attribute = stage->GetComponent<SpeechToTextStageAttribute>();
  // Until OnStart has run, the new stage has no label reference and no split words, so a result
  // could not be painted.
  return attribute && !attribute->HasStarted();
}

void SpeechToTextGameManager::CompareResultWithAnswer(const std::string& result) {
  if (IsStageChangePending()) return;
  const SpeechToTextStageAttribute& sentence = ActiveStageAttribute();
  framework::StageAttribute& feedback = *ActiveStage()->GetComponent<framework::StageAttribute>();
  if (!engine::EqualsIgnoreCase(result, sentence.answerWords)) {
    feedback.PlayWrongSound();
    return;
  }
  AddProgressionBarValue();
  // Without this flag a second matching result during the winner sound would advance the bar again
  // and schedule another stage change.
  m_nextStageScheduled = true;
  // PlayWinnerAudio returns the delay that NextStage waits for.
  CallLater("NextStage", feedback.PlayWinnerAudio());
}

void SpeechToTextGameManager::NextStage() {
  m_nextStageScheduled = false;
  MoveToNextStage();
  if (!ActiveStage()) GameOver();
}

}  // namespace SpeechToText
