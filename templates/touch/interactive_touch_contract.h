#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace IntTouch {

/// Checks a scene with a `GameManagerInteractiveTouch`: its two audio sources, the stages tagged
/// "Stage" numbered 1 to N without a gap, each with its stage attribute, "TrueContainer" (at
/// least one right item, or the stage cannot be won) and "FalseContainer", and the parts of
/// every item (a picture with a sprite, which it is pressed through, and the chosen picture).
void CheckInteractiveTouchContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace IntTouch
