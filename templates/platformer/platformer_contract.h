#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace platformer {

/// Checks a scene that holds a `PlatformerGameManager` against what the platformer relies on
/// (errors): the manager on "GameManager"; each stage's `StageAttribute` and four sounds, its
/// "PlatformerItems" with the controller, the row "Items" with its attribute, a platform width
/// and one platform per letter of its word, each with an image and its letter's label, the
/// character (a child named with "Actor") with a rectangle and an animator with the float
/// "speed", "Background" with "frontImage" and "backImage" when parallax is on; the answer
/// checker with its label and a word whose every letter some platform carries; the two buttons
/// two levels below the stage. A longer platform list than the word is a warning. Scenes without
/// the manager are left alone.
void CheckPlatformerContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace platformer
