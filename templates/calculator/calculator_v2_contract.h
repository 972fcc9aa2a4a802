#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace calculatorV2 {

/// Checks a scene that holds a `CalculatorV2GameManager` against what the calculator v2 relies on
/// (errors): the canvas "CalculatorV2", each stage's sounds and "Exercises", every answer space
/// with its label and looks, and each exercise's calculator pop-up with its keys, animator and
/// sounds. Every equation is run through the evaluator: it must parse, and with the spaces'
/// expected texts in place of their names it must give `equationsResult` exactly. Warnings
/// for answers that cannot be typed and placeholders the equation never uses. Scenes without the
/// game manager are left alone.
void CheckCalculatorV2Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace calculatorV2
