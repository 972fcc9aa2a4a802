/*
 * Shows a stage's sentence on its label and later rewrites the label with a colour tag around each
 * word. Painting uses the label and the split words prepared in OnStart, so the stage must have
 * started first.
 */
#include "templates/speech/speech_to_text_stage_attribute.h"

#include <cstddef>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"

namespace SpeechToText {

engine::FieldList<SpeechToTextStageAttribute> SpeechToTextStageAttribute::ContentFields() {
  return {{"answerWords", &SpeechToTextStageAttribute::answerWords, "the sentence the child reads aloud"}};
}

void SpeechToTextStageAttribute::OnStart() {
  const engine::Ref<engine::SceneObject> label = Object().FindChild("QuestionText");
  questionText = label ? label->GetComponent<engine::Text>() : engine::Ref<engine::Text>();
  if (!questionText) throw std::runtime_error("speech: " + Object().name + " has no label \"QuestionText\"");
  answerWordsArr = engine::SplitOnSpaces(answerWords);
  questionText->text = answerWords;
}

void SpeechToTextStageAttribute::PaintAnswer(const std::vector<std::string>& speechResult) {
  std::string painted;
  for (std::size_t i = 0; i < answerWordsArr.size(); ++i) {
    // Words are matched by position: "a c" heard for "a b c" gives green, red, red. Positions
    // beyond the heard words count as not heard.
    const bool heard = i < speechResult.size() && speechResult[i] == answerWordsArr[i];
    painted += heard ? "<color=green>" : "<color=red>";
    painted += answerWordsArr[i];
    painted += "</color> ";
  }
  questionText->text = painted;
}

}  // namespace SpeechToText
