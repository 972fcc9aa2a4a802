#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace DragAndDropCutting {

/// Checks a scene that holds a `DragDropCuttingGameManager` against what the cutting template
/// relies on: the answer button, the canvas "DragAndDropCutting" with its world camera, each
/// stage's sounds and "NodeItems" with its nodes (a hit graphic, a two-point line), and answers
/// whose pairs are two different nodes of their stage (errors); a stage none of whose answers can
/// be drawn alone, with one line starting at each node, so that exactly it is complete (warning).
/// Scenes without a cutting game manager are left alone.
void CheckCuttingContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace DragAndDropCutting
