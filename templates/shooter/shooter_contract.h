#pragma once

#include <string_view>

namespace engine {
class ContentIssues;
struct SceneContent;
}  // namespace engine

namespace shooter {

/// Checks a scene that holds a `ShooterGameManager` against what the shooter relies on (errors
/// unless said): each stage's sounds, "Enemy", "SpawnPoints" with its points, its enemy template
/// (label, fire point, three sounds, collider) and a pool with a right enemy; each enemy kind's
/// skeleton with "walk", "idle", "attack", "explode", the bone "number" and its skin; the hero
/// under "Player" with its animator (the intro hook's state; the triggers it sets, warnings),
/// its skeleton with "intro", "attack" (firing `attack_event`), "damage", "win", "lose" and the
/// constraints "hand_target" and "body_target", its hearts, its three sounds and its fire point;
/// every bullet template's body, circle collider and sprite. Other scenes are left alone.
void CheckShooterContract(const engine::SceneContent& content, std::string_view file, engine::ContentIssues& issues);

}  // namespace shooter
