#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace player {

/// `player validate` checks that hold for every game scene, whatever its template: the stages
/// under "Stage" are "Stage1" … "StageN" with no gap or repeat and Stage1 saved active, and a
/// camera meant as the main camera carries the "MainCamera" tag. Scenes without a game manager
/// are left alone.
void CheckGameScene(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace player
