#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace IntTouchPuzzle {

/// Checks a scene with an `InteractiveTouchPuzzleGameManager` against what the memory game
/// relies on: each stage's sounds and its "ItemPair", pairs of distinct names holding exactly two
/// cards of different names (so every stage can be won), and the parts of every card.
void CheckInteractiveTouchPuzzleContract(const engine::SceneContent& content, std::string_view file,
                                         engine::ContentIssues& issues);

}  // namespace IntTouchPuzzle
