/*
 * Keeps one fighter's health count and passes animation triggers and sound requests on to
 * components found in the scene. OnCreate collects the animators and audio sources, and the sounds
 * are afterwards addressed by their position in that collected list.
 */
#include "templates/endquiz/end_quiz_unit.h"

#include "engine/core/scene_object.h"

namespace endQuizBattle {

engine::FieldList<EndQuizUnit> EndQuizUnit::ContentFields() {
  return {{"maxHealth", &EndQuizUnit::maxHealth, "the player's hearts; the enemy's comes from the questions"},
          {"animAttribute", &EndQuizUnit::animAttribute, "lengths of the fighter's animations"},
          {"idleLoopTime", &EndQuizUnit::idleLoopTime, "idle cycles in an idle pause"},
          {"endGameLoopTime", &EndQuizUnit::endGameLoopTime, "win or lose cycles before the game ends"},
          {"unitName", &EndQuizUnit::unitName, "the name shown on the fighter's HUD"}};
}

float EndQuizUnit::UnitAudioManager::Play(std::size_t index) const {
  if (index >= unitAudioSources.size()) return 0;
  engine::AudioSource* source = unitAudioSources[index].Get();
  if (!source || !source->clip) return 0;
  source->Play();
  return static_cast<float>(source->ClipLength());
}

void EndQuizUnit::OnCreate() {
  unitAnim = GetComponent<engine::Animator>();
  if (const engine::Ref<engine::SceneObject> parent = Object().Parent()) {
    if (const engine::Ref<engine::SceneObject> effect = parent->FindChild("OpponetAttackEffect")) {
      opponetEffectAnim = effect->GetComponent<engine::Animator>();
    }
  }
  unitAudioSources.clear();
  // Goes from the fighter up to the root, so its own sources take the first indexes. With two on
  // the fighter and three on its parent, the parent's first source gets index 2, the win sound;
  // adding or moving a source shifts those after it.
  for (engine::Ref<engine::SceneObject> at(Object()); at; at = at->Parent()) {
    for (const engine::Ref<engine::AudioSource>& source : at->GetComponents<engine::AudioSource>()) unitAudioSources.push_back(source);
  }
  // The manager receives a copy of the list, so later changes to unitAudioSources do not reach it.
  audioManager = UnitAudioManager(unitAudioSources);
}

void EndQuizUnit::OnStart() { Trigger("gameStart"); }

void EndQuizUnit::ReduceHP() {
  if (!getStatus) --currentHealth;
}

void EndQuizUnit::Trigger(const char* name) const { unitAnim->SetTrigger(name); }

void EndQuizUnit::TriggerEffect(const char* name) const { opponetEffectAnim->SetTrigger(name); }

}  // namespace endQuizBattle
