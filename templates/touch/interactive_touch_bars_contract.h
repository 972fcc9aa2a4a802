#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace IntTouchBars {

/// Checks a scene with an `InteractiveTouchBarsGameManager`: the "AnswerButton", each stage's
/// sounds, its columns with their segments (each with its picture and both looks) as errors;
/// a correct height the column cannot show, or a stage without columns, as warnings.
void CheckInteractiveTouchBarsContract(const engine::SceneContent& content, std::string_view file,
                                       engine::ContentIssues& issues);

}  // namespace IntTouchBars
