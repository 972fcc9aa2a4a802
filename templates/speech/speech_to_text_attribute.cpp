/*
 * Drives the speech panel between idle and listening and passes recognised text on to the game
 * manager and the active stage. OnStart gathers the manager, the sounds and the bars, measures the
 * rest size and stores the language; the other methods rely on what it found. Listening blocks the
 * answer button and shows the bars, loudness values stretch them, and a result or an error brings
 * the panel back to idle.
 */
#include "templates/speech/speech_to_text_attribute.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/core/preference_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/stage_attribute.h"
#include "templates/speech/speech_to_text_stage_attribute.h"

namespace SpeechToText {

engine::FieldList<SpeechToTextAttribute> SpeechToTextAttribute::ContentFields() {
  return {{"barsSensitivity", &SpeechToTextAttribute::barsSensitivity, "height gain of bars 0, 1, 2 per unit of loudness"},
          {"langCode", &SpeechToTextAttribute::langCode, "the recognition language, such as id-ID"},
          {"barColor", &SpeechToTextAttribute::barColor, "colour of every loudness bar"}};
}

namespace {

engine::SceneObject& ChildOf(const engine::SceneObject& parent, std::string_view name) {
  const engine::Ref<engine::SceneObject> child = parent.FindChild(name);
  // A missing child stops the caller with a message naming parent and child, so callers can use
  // the returned reference without a null test.
  if (!child) throw std::runtime_error("speech: " + parent.name + " has no child \"" + std::string(name) + "\"");
  return *child;
}

}  // namespace

engine::SceneObject& SpeechToTextAttribute::Visualizer() const { return ChildOf(Object(), "Visualizer"); }

void SpeechToTextAttribute::OnStart() {
  engine::World& world = GetWorld();
  const engine::Ref<engine::SceneObject> manager = world.Find("GameManager");
  if (!manager) throw std::runtime_error("speech: no active object \"GameManager\"");
  gmScript = manager->GetComponent<SpeechToTextGameManager>();
  resultReceivedAudio = GetComponent<engine::AudioSource>();
  clickButtonAudio = ChildOf(Object(), "AnswerButton").GetComponent<engine::AudioSource>();

  engine::SceneObject& visualizer = Visualizer();
  visualizerBars.clear();
  for (const engine::Ref<engine::SceneObject>& bar : visualizer.Children()) {
    if (const engine::Ref<engine::Image> image = bar->GetComponent<engine::Image>()) image->color = barColor;
    visualizerBars.push_back(bar->GetComponent<engine::RectTransform>());
  }
  visualizer.SetActive(false);
  if (visualizerBars.empty() || !visualizerBars.front()) throw std::runtime_error("speech: \"Visualizer\" has no bars");
  // The rest size is measured once, before any loudness arrives. Later heights start from this
  // value and not from the bar's current height, so repeated calls do not add up.
  visualizerIdleConst = visualizerBars.front()->SizeDelta();

  world.Preferences().SetString(languageKey, langCode);
  // Set only after the preference is written, because the handler's routine waits for this flag
  // and then reads the stored language.
  m_languageStored = true;
}

std::vector<std::string> SpeechToTextAttribute::SplitResultSpeech(const std::string& result) const {
  return engine::SplitOnSpaces(result);
}

void SpeechToTextAttribute::ReceiveResult(const std::string& result) {
  SpeechToTextGameManager& manager = *gmScript;
  // Painting compares word by word with letter case, judging compares the whole text without it.
  // For "Saya makan" heard as "saya makan" the first word turns red, yet the stage is won.
  manager.ActiveStageAttribute().PaintAnswer(SplitResultSpeech(result));
  manager.CompareResultWithAnswer(result);
}

void SpeechToTextAttribute::SetAnswerButtonInteractable(bool interactable) {
  const engine::Ref<engine::Button> button = ChildOf(Object(), "AnswerButton").GetComponent<engine::Button>();
  if (!button) throw std::runtime_error("speech: \"AnswerButton\" has no button");
  button->interactable = interactable;
}

void SpeechToTextAttribute::VisualizerActive() {
  SetAnswerButtonInteractable(false);
  Visualizer().SetActive(true);
}

void SpeechToTextAttribute::VisualizerDeactive() {
  // A loudness of zero leaves just the rest size, so the bars do not reappear at their last
  // height.
  VisualizerMovement("0");
  SetAnswerButtonInteractable(true);
  Visualizer().SetActive(false);
}

void SpeechToTextAttribute::VisualizerMovement(const std::string& value) {
  const double loudness = engine::ParseDouble(value);
  // A size that is not a number would spoil the layout of the whole panel.
  if (!std::isfinite(loudness)) throw engine::FormatError("speech: loudness '" + value + "' is not a finite number");
  const std::size_t moving = std::min<std::size_t>(3, visualizerBars.size());
  // Checked before the loop, so that too few gains leave the bars unchanged. With two bars, two
  // gains are enough.
  if (barsSensitivity.size() < moving) throw std::runtime_error("speech: barsSensitivity has fewer than 3 gains");
  for (std::size_t i = 0; i < moving; ++i) {
    engine::RectTransform& bar = *visualizerBars[i];
    const float gain = barsSensitivity[i];
    // With a rest height of 20, a loudness of 2.5 and gains 4, 6, 4, the heights become 30, 35 and
    // 30. The width stays that of the first bar.
    bar.SetSizeDelta({visualizerIdleConst.x, visualizerIdleConst.y + static_cast<float>(loudness) * gain});
  }
}

void SpeechToTextAttribute::ErrorReceivingResult() {
  VisualizerDeactive();
  gmScript->ActiveStage()->GetComponent<framework::StageAttribute>()->PlayWrongSound();
}

}  // namespace SpeechToText
