#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace DragAndDropShuffle {

/// Checks a scene that holds a `ShuffleGameManager` (or its windows-tab variant) against what the
/// ordering game relies on: each stage's "Item" and "Space" with the parts of every item and slot,
/// the question window of the windows-tab variant and the reset button's parts (errors); slots
/// whose `initialItem`s do not name each item of the stage exactly once, and stages whose
/// `correctItem`s no swaps can reach (errors); stages that start in order or need more swaps than
/// they allow (warnings). Scenes without such a game manager are left alone.
void CheckShuffleContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace DragAndDropShuffle
