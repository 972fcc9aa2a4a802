#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/color.h"
#include "engine/content/field.h"
#include "engine/content/sprite.h"
#include "engine/render/animation_curve.h"

namespace engine {

/// A bone in its setup pose, relative to its parent (skeleton units; see `SkeletonData::scale`).
struct BoneDef {
  std::string name;
  std::string parent;  // empty: the root; a parent comes before its children
  float x = 0;
  float y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1;
  float scaleY = 1;
  float length = 0;

  static FieldList<BoneDef> ContentFields() {
    return {{"name", &BoneDef::name},       {"parent", &BoneDef::parent, "empty: the root"},
            {"x", &BoneDef::x},             {"y", &BoneDef::y},
            {"rotation", &BoneDef::rotation, "degrees"}, {"scaleX", &BoneDef::scaleX},
            {"scaleY", &BoneDef::scaleY},   {"length", &BoneDef::length}};
  }
};

/// A place on a bone that shows one attachment at a time; slots draw in list order.
struct SlotDef {
  std::string name;
  std::string bone;
  std::string attachment;  // shown in the setup pose; empty: none
  Color color;

  static FieldList<SlotDef> ContentFields() {
    return {{"name", &SlotDef::name},
            {"bone", &SlotDef::bone},
            {"attachment", &SlotDef::attachment, "shown in the setup pose"},
            {"color", &SlotDef::color}};
  }
};

/// A picture that a slot can show, placed relative to the slot's bone.
struct AttachmentDef {
  std::string slot;
  std::string name;
  std::shared_ptr<const Sprite> sprite;  // its size comes from its pixels per unit
  float x = 0;
  float y = 0;
  float rotation = 0;  // degrees
  float scaleX = 1;
  float scaleY = 1;

  static FieldList<AttachmentDef> ContentFields() {
    return {{"slot", &AttachmentDef::slot},     {"name", &AttachmentDef::name},
            {"sprite", &AttachmentDef::sprite}, {"x", &AttachmentDef::x},
            {"y", &AttachmentDef::y},           {"rotation", &AttachmentDef::rotation, "degrees"},
            {"scaleX", &AttachmentDef::scaleX}, {"scaleY", &AttachmentDef::scaleY}};
  }
};

/// A set of attachments by slot and name; a skin falls back on the skin named "default".
struct SkinDef {
  std::string name;
  std::vector<AttachmentDef> attachments;

  static FieldList<SkinDef> ContentFields() {
    return {{"name", &SkinDef::name}, {"attachments", &SkinDef::attachments}};
  }
};

/// Keeps a bone's world rotation and position a fraction (the mix) of the way to a target bone's.
struct TransformConstraintDef {
  std::string name;
  std::string bone;
  std::string target;
  float rotateMix = 1;     // 0: the bone's own rotation, 1: the target's
  float translateMix = 0;  // 0: the bone's own position, 1: the target's
  float offsetRotation = 0;  // degrees added to the target's rotation

  static FieldList<TransformConstraintDef> ContentFields() {
    return {{"name", &TransformConstraintDef::name},
            {"bone", &TransformConstraintDef::bone, "the bone it moves"},
            {"target", &TransformConstraintDef::target},
            {"rotateMix", &TransformConstraintDef::rotateMix, "0 to 1"},
            {"translateMix", &TransformConstraintDef::translateMix, "0 to 1"},
            {"offsetRotation", &TransformConstraintDef::offsetRotation, "degrees"}};
  }
};

/// A key of a bone's rotation (degrees added to the setup rotation), or of its translation
/// (added) or scale (multiplied), from this key to the next one along `curve`.
struct BoneKey {
  float time = 0;  // seconds
  float angle = 0;
  float x = 0;
  float y = 0;
  CurveInterpolation curve = CurveInterpolation::Linear;

  static FieldList<BoneKey> ContentFields() {
    return {{"time", &BoneKey::time, "seconds"}, {"angle", &BoneKey::angle, "degrees, rotate keys"},
            {"x", &BoneKey::x},                  {"y", &BoneKey::y},
            {"curve", &BoneKey::curve}};
  }
};

struct BoneTimelineDef {
  std::string bone;
  std::vector<BoneKey> rotate;
  std::vector<BoneKey> translate;
  std::vector<BoneKey> scale;

  static FieldList<BoneTimelineDef> ContentFields() {
    return {{"bone", &BoneTimelineDef::bone},
            {"rotate", &BoneTimelineDef::rotate},
            {"translate", &BoneTimelineDef::translate},
            {"scale", &BoneTimelineDef::scale}};
  }
};

/// A key of a slot: the attachment shown from `time` on (empty: none), or its colour.
struct SlotKey {
  float time = 0;  // seconds
  std::string attachment;
  Color color;
  CurveInterpolation curve = CurveInterpolation::Linear;

  static FieldList<SlotKey> ContentFields() {
    return {{"time", &SlotKey::time, "seconds"},
            {"attachment", &SlotKey::attachment, "attachment keys"},
            {"color", &SlotKey::color, "colour keys"},
            {"curve", &SlotKey::curve}};
  }
};

struct SlotTimelineDef {
  std::string slot;
  std::vector<SlotKey> attachment;
  std::vector<SlotKey> color;

  static FieldList<SlotTimelineDef> ContentFields() {
    return {{"slot", &SlotTimelineDef::slot},
            {"attachment", &SlotTimelineDef::attachment},
            {"color", &SlotTimelineDef::color}};
  }
};

/// A method called by name on the skeleton's object when its animation passes `time`.
struct SkeletonEventDef {
  float time = 0;  // seconds
  std::string name;
  std::string argument;

  static FieldList<SkeletonEventDef> ContentFields() {
    return {{"time", &SkeletonEventDef::time, "seconds"},
            {"name", &SkeletonEventDef::name, "the method called"},
            {"argument", &SkeletonEventDef::argument}};
  }
};

struct SkeletonAnimationDef {
  std::string name;
  float duration = 0;  // seconds; 0: the last key's time
  std::vector<BoneTimelineDef> bones;
  std::vector<SlotTimelineDef> slots;
  std::vector<SkeletonEventDef> events;

  static FieldList<SkeletonAnimationDef> ContentFields() {
    return {{"name", &SkeletonAnimationDef::name},
            {"duration", &SkeletonAnimationDef::duration, "seconds; 0: the last key's time"},
            {"bones", &SkeletonAnimationDef::bones},
            {"slots", &SkeletonAnimationDef::slots},
            {"events", &SkeletonAnimationDef::events}};
  }
};

}  // namespace engine
