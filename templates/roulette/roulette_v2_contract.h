#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace roulette {

/// Checks a scene that holds a `RouletteV2GameManager`: each stage's sounds and "RouletteItems";
/// each wheel's RouletteV2Logic, scroll view, window collider and distinct name; each item's
/// collider, canvas group and RouletteV2Item (errors); and that each wheel's `correctItem` names
/// one of its items (an error: the stage could never be won). Other scenes are left alone.
void CheckRouletteV2Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace roulette
