#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace roulette {

/// Checks a scene that holds a `RouletteV3GameManager` against what the roulette v3 game relies
/// on: each stage's sounds, "RouletteItems" wheels and "AnswerButton"; each wheel's scroll view,
/// window collider and items (three levels below it, with their looks and colliders) (errors);
/// every correct value naming an item of its wheel (an error: the wheel's start fails), and no
/// value listed twice on a wheel (a warning: the stage can then never be won). Scenes without a
/// roulette v3 game manager are left alone.
void CheckRouletteV3Contract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace roulette
