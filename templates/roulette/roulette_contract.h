#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace roulette {

/// Checks a scene that holds a `RouletteGameManager`: each stage's RouletteStageAttribute, four
/// sounds and "RouletteContainer"; each wheel's RouletteLogic, rectangle, scroll view and children
/// ("WinMarker" with a Button, an Image and a first child with an Image; "ItemContainer" with its
/// three groups; "Background"; "Selector" with a rectangle) (errors); and that some item of the
/// strip matches `winValue` (an error: the stage could never be won). Other scenes are left alone.
void CheckRouletteContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace roulette
