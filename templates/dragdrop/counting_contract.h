#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

/// Checks a scene that holds a `DragDropCountingGameManager` against what the counting template
/// relies on: stages tagged "Stage" and numbered 1 to n, their sounds and spoken numbers, the
/// parts of every item, space, instruction and highlight (errors); a stage that is never judged,
/// or whose items cannot be shared out so that every space reaches its target exactly
/// (warnings). Scenes without a counting game manager are left alone.
void CheckCountingContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);
