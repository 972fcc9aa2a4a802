#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace DragAndDropPuzzle {

/// Checks a scene that holds a `PuzzleGameManager` against what the puzzle template relies on:
/// each stage's "Item" and "Space" with the parts of every piece and space, the timer, pop-up
/// and counter objects its flags ask for (errors); a space that accepts no type the stage's
/// pieces have, and a stage whose pieces cannot fill every space (or find a space each, as the
/// win rule asks) in any arrangement (warnings). Scenes without a puzzle game manager are left
/// alone.
void CheckPuzzleContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace DragAndDropPuzzle
