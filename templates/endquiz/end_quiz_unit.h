#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animator.h"
#include "templates/endquiz/end_quiz_animation_attribute.h"

namespace endQuizBattle {

enum class UnitType { PLAYER = 0, ENEMY = 1 };

/// One fighter of the battle: its health, its animators (its own and the hit effect shown on it)
/// and its sounds.
class EndQuizUnit : public engine::Component {
 public:
  /// Plays a fighter's sounds by fixed index: attack, damage, win, lose, status. A source that is
  /// missing or has no clip plays nothing and lasts 0 seconds.
  class UnitAudioManager {
   public:
    UnitAudioManager() = default;
    explicit UnitAudioManager(std::vector<engine::Ref<engine::AudioSource>> sources)
        : unitAudioSources(std::move(sources)) {}
    float PlayAttackAudio() const { return Play(0); }
    float PlayDamageAudio() const { return Play(1); }
    float PlayWinAudio() const { return Play(2); }
    float PlayLoseAudio() const { return Play(3); }
    float PlayStatusAudio() const { return Play(4); }

    std::vector<engine::Ref<engine::AudioSource>> unitAudioSources;

   private:
    float Play(std::size_t index) const;
  };

  int currentHealth = 0;
  int maxHealth = 0;
  bool getStatus = false;
  engine::Ref<engine::Animator> unitAnim;
  engine::Ref<engine::Animator> opponetEffectAnim;
  EndQuizAnimationAttribute animAttribute;
  int idleLoopTime = 2;
  int endGameLoopTime = 3;
  std::string unitName;
  std::vector<engine::Ref<engine::AudioSource>> unitAudioSources;
  UnitAudioManager audioManager;

  static engine::FieldList<EndQuizUnit> ContentFields();

  float IdleAnimLoopTime() const { return animAttribute.unitAnimLength.idleTime * static_cast<float>(idleLoopTime); }
  float WinAnimLoopTime() const { return animAttribute.unitAnimLength.winTime * static_cast<float>(endGameLoopTime); }
  float LoseAnimLoopTime() const { return animAttribute.unitAnimLength.loseTime * static_cast<float>(endGameLoopTime); }
  float AttackAnimDuration() const { return animAttribute.unitAnimLength.attackTime; }
  float EffectAnimDuration() const { return animAttribute.opponetEffectAnimLength.attackTime; }
  void GetAnimAttribute(const EndQuizAnimationAttribute& animAtt) { animAttribute = animAtt; }
  /// One health less, unless the fighter is stunned.
  void ReduceHP();

  /// Triggers on the fighter's own animator and on the hit effect shown on it.
  void Trigger(const char* name) const;
  void TriggerEffect(const char* name) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace endQuizBattle
