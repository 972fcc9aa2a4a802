#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace endQuizBattle {

/// Checks a scene that holds an `EndQuizBattleSystem` against what the battle finds by name: the
/// root "EndQuizBattle" with "GameManager" (the battle and its music), the HUDs, pop-ups, panel,
/// intro dialogue and both fighters with their animators, hit effects and five sounds (errors);
/// no more player health than hearts, and at least one intro dialogue (errors); fewer than three
/// questions of its own (a warning: the host's questions replace them). Scenes without the
/// battle are left alone.
void CheckEndQuizContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace endQuizBattle
