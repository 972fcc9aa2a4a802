#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace intTouch_wt {

/// Checks a scene with an `InteractiveTouchWTGameManager`: each stage's sounds, its
/// "AnswerButton", its item list "ItemContainer/ViewArea/Items" with the parts and attributes of
/// every item, and its question window ("QuestionButton", "Question/Panel/Exit").
void CheckInteractiveTouchWTContract(const engine::SceneContent& content, std::string_view file,
                                     engine::ContentIssues& issues);

}  // namespace intTouch_wt
