#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace DragDropPuzzle {

/// Checks a scene that holds a `DragDropPuzzleGameManager` against what the placing game relies
/// on: the manager's two sounds, stages tagged "Stage" (named by their number, saved active, with
/// five sounds), their items and spaces with their tags and parts, and every space with items
/// that belong in it (errors); a space that cannot be filled by its items, whose turn never comes,
/// and an item that belongs in no space of its stage (warnings). Scenes without its game manager
/// are left alone.
void CheckDragDropPuzzleContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace DragDropPuzzle
