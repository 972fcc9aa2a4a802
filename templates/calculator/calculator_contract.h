#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace calculator {

/// Checks a scene that holds a `CalculatorGameManager` against what the calculator exercise
/// relies on: stages numbered from 1 without gaps, each with its four sounds and its exercises,
/// every answer space with its label and looks, the keys and the submit button (errors); and
/// whether every answer can be typed: its decimal text fits the space and is made of the keys'
/// texts (warnings). Scenes without the game manager are left alone.
void CheckCalculatorContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace calculator
