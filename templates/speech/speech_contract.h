#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace SpeechToText {

/// Checks a scene that holds a `SpeechToTextGameManager` against what the speech template relies
/// on: the manager on "GameManager", each stage's sounds, sentence and "QuestionText", the marker
/// "SpeechToText" and the panel "Speech" with its button and at least three bars, all saved
/// active where the game finds them by name (errors); a sentence that a recogniser can never
/// return, with blanks at its ends or two in a row, is a stage nobody wins (warning). Scenes
/// without the manager are left alone.
void CheckSpeechContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace SpeechToText
