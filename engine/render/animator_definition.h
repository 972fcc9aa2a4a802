#pragma once

#include <string>
#include <vector>

#include "engine/content/field.h"

namespace engine {

/// One state of an animator: the clip it plays and that clip's length.
struct AnimatorStateDef {
  std::string name;
  std::string clip;
  float length = 1;  // seconds of the clip at speed 1
  float speed = 1;
  bool loop = false;

  static FieldList<AnimatorStateDef> ContentFields() {
    return {{"name", &AnimatorStateDef::name},
            {"clip", &AnimatorStateDef::clip, "the clip's name"},
            {"length", &AnimatorStateDef::length, "seconds"},
            {"speed", &AnimatorStateDef::speed},
            {"loop", &AnimatorStateDef::loop}};
  }
};

enum class AnimatorParameterType { Trigger, Bool, Float, Int };
inline EnumNames ContentEnumNames(AnimatorParameterType) {
  return {{"Trigger", AnimatorParameterType::Trigger},
          {"Bool", AnimatorParameterType::Bool},
          {"Float", AnimatorParameterType::Float},
          {"Int", AnimatorParameterType::Int}};
}

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // bools and triggers: non-zero is set

  static FieldList<AnimatorParameterDef> ContentFields() {
    return {{"name", &AnimatorParameterDef::name},
            {"type", &AnimatorParameterDef::type},
            {"defaultValue", &AnimatorParameterDef::defaultValue}};
  }
};

/// If: trigger or bool set; IfNot: bool clear; the others compare a number with `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
inline EnumNames ContentEnumNames(AnimatorConditionMode) {
  return {{"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
          {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
          {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
}

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;

  static FieldList<AnimatorCondition> ContentFields() {
    return {{"parameter", &AnimatorCondition::parameter},
            {"mode", &AnimatorCondition::mode},
            {"threshold", &AnimatorCondition::threshold}};
  }
};

/// A change of state, taken when all its conditions hold and, with an exit time, once the
/// state has played that fraction of its clip. `from` "AnyState" leaves any other state. With a
/// `duration` the clips' values cross-fade over that many seconds after the change; the new
/// state is the current one from the moment it is taken.
struct AnimatorTransitionDef {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the state
  float duration = 0;  // seconds of cross-fade; 0 cuts

  static FieldList<AnimatorTransitionDef> ContentFields() {
    return {{"from", &AnimatorTransitionDef::from, "a state's name, or AnyState"},
            {"to", &AnimatorTransitionDef::to},
            {"conditions", &AnimatorTransitionDef::conditions},
            {"hasExitTime", &AnimatorTransitionDef::hasExitTime},
            {"exitTime", &AnimatorTransitionDef::exitTime, "normalised time of the state"},
            {"duration", &AnimatorTransitionDef::duration, "seconds of cross-fade; 0 cuts"}};
  }
};

/// A method called by name on the animator's object when its clip reaches `time`.
struct AnimationEventDef {
  std::string clip;
  float time = 0;  // seconds into the clip
  std::string method;
  std::string argument;

  static FieldList<AnimationEventDef> ContentFields() {
    return {{"clip", &AnimationEventDef::clip},
            {"time", &AnimationEventDef::time, "seconds into the clip"},
            {"method", &AnimationEventDef::method},
            {"argument", &AnimationEventDef::argument}};
  }
};

}  // namespace engine
