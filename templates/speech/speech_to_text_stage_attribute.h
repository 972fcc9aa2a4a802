#pragma once

#include <string>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace SpeechToText {

/// A stage's sentence, shown in its child label "QuestionText" and coloured word by word against
/// what the recogniser heard.
class SpeechToTextStageAttribute : public engine::Component {
 public:
  std::string answerWords;                // the sentence to say
  std::vector<std::string> answerWordsArr;  // `answerWords` split at every space, at start
  engine::Ref<engine::Text> questionText;   // "QuestionText", found at start

  static engine::FieldList<SpeechToTextStageAttribute> ContentFields();

  /// Each sentence word green when the heard word at the same position equals it exactly
  /// (letter case counts), else red; only the sentence's words are written.
  void PaintAnswer(const std::vector<std::string>& speechResult);

 protected:
  /// Throws when the stage has no "QuestionText" label.
  void OnStart() override;
};

}  // namespace SpeechToText
