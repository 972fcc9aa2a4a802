#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace IntTouchV2 {

/// Checks a scene with an `InteractiveTouchV2GameManager` against what the tapping game relies
/// on: each stage's sounds and its "Item" container with the parts of every item, and the counter
/// label, reset button, timer and pop-up its flags ask for (errors); and whether each stage can
/// be won by its rule (warnings: a counter target no set of item values reaches, more maximum
/// touches than correct items, a stage without a correct item). Other scenes are left alone.
void CheckInteractiveTouchV2Contract(const engine::SceneContent& content, std::string_view file,
                                     engine::ContentIssues& issues);

}  // namespace IntTouchV2
