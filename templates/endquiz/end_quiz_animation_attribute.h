#pragma once

#include "engine/content/field.h"

namespace endQuizBattle {

/// Lengths in seconds of one cycle of each of a fighter's animations.
struct UnitAnimLength {
  float introTime = 0;
  float idleTime = 0;
  float attackTime = 0;
  float damageTime = 0;
  float statusTime = 0;
  float winTime = 0;
  float loseTime = 0;

  static engine::FieldList<UnitAnimLength> ContentFields() {
    return {{"introTime", &UnitAnimLength::introTime}, {"idleTime", &UnitAnimLength::idleTime},
            {"attackTime", &UnitAnimLength::attackTime}, {"damageTime", &UnitAnimLength::damageTime},
            {"statusTime", &UnitAnimLength::statusTime}, {"winTime", &UnitAnimLength::winTime},
            {"loseTime", &UnitAnimLength::loseTime}};
  }
};

/// Lengths in seconds of the hit effects shown on a fighter.
struct OpponetEffectAnimLength {
  float damageTime = 0;
  float attackTime = 0;
  float statusTime = 0;

  static engine::FieldList<OpponetEffectAnimLength> ContentFields() {
    return {{"damageTime", &OpponetEffectAnimLength::damageTime}, {"attackTime", &OpponetEffectAnimLength::attackTime},
            {"statusTime", &OpponetEffectAnimLength::statusTime}};
  }
};

/// A fighter's animation lengths, filled by the authoring tool; the battle only reads them.
struct EndQuizAnimationAttribute {
  UnitAnimLength unitAnimLength;
  OpponetEffectAnimLength opponetEffectAnimLength;

  static engine::FieldList<EndQuizAnimationAttribute> ContentFields() {
    return {{"unitAnimLength", &EndQuizAnimationAttribute::unitAnimLength},
            {"opponetEffectAnimLength", &EndQuizAnimationAttribute::opponetEffectAnimLength}};
  }
};

}  // namespace endQuizBattle
