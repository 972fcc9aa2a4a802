#pragma once

#include <optional>
#include <string>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"

namespace roulette {

/// An item of a roulette v3 wheel, with three looks (default, highlight, correct) on its children
/// "DefaultImage", "HighlightImage" and "CorrectImage", and a burst of "Particles" when found.
class RouletteV3Item : public engine::Component {
 public:
  /// The wrong-answer shake of an item: the trigger to set and the length of its clip.
  struct ItemAnimAttribute {
    static constexpr const char* wrongTriggerAnim = "isWrong";
    static constexpr const char* wrongAnimName = "Item_WrongShake";
    static constexpr int particleEmitCount = 20;

    /// Looks up the length of the animator's clip "Item_WrongShake" (0 without one).
    explicit ItemAnimAttribute(engine::Ref<engine::Animator> itemAnimator);

    engine::Ref<engine::Animator> animator;
    float wrongAnimTime = 0;  // seconds
  };

  std::string value;  // the item's answer value
  bool alreadyCorrect = false;
  std::optional<ItemAnimAttribute> animAtt;

  static engine::FieldList<RouletteV3Item> ContentFields();

  void EnableHighlight();
  void DisableHighlight();
  /// Marks the item found for good: correct look, vibration and, with a shake, particles.
  void EnableCorrect();
  void CorrectResponse();
  /// Shakes the item for the length of its shake clip, when it has one.
  void WrongResponseAnimation();

 private:
  /// Finds the look children and the particles once; throws without a look child.
  void FindLooks();
  void ShowOnly(const engine::Ref<engine::SceneObject>& look);
  engine::Routine Shake(engine::Ref<engine::Animator> shaker, float seconds);

  engine::Ref<engine::SceneObject> m_deactiveImage;
  engine::Ref<engine::SceneObject> m_highlightImage;
  engine::Ref<engine::SceneObject> m_correctImage;
  engine::Ref<engine::ParticleSystem> m_particle;
};

}  // namespace roulette
