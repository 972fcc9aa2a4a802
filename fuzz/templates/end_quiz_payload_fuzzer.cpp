// The end-quiz host's game data: whatever the host sends, reading it either gives questions whose
// ranks are positions in their lists, or a JSON error that names the fault; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/json_record.h"
#include "templates/endquiz/end_quiz_handler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const endQuizBattleHandler::QuestionList list = endQuizBattleHandler::ReadQuestionPayload(text);
    if (list.questions.empty()) std::abort();
    for (const auto& question : list.questions) {
      if (question.rank < 0 || question.rank >= static_cast<int>(list.questions.size())) std::abort();
      for (const auto& answer : question.answers) {
        if (answer.rank < 0 || answer.rank >= static_cast<int>(question.answers.size())) std::abort();
      }
    }
  } catch (const engine::JsonError&) {
  }
  return 0;
}
