#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/field.h"
#include "engine/render/skeleton_definition.h"

namespace engine {

/// Bones, slots, skins, animations and transform constraints of a skeleton (format in
/// docs/content-format.md). Names are looked up once by `Prepare`, which the loader calls; code
/// that fills one itself calls it before use. Positions are skeleton units, `scale` world units
/// each (0.01 for an export in pixels shown at 100 pixels per unit).
class SkeletonData final : public DataAsset {
 public:
  float scale = 1;
  std::vector<BoneDef> bones;
  std::vector<SlotDef> slots;
  std::vector<SkinDef> skins;
  std::vector<SkeletonAnimationDef> animations;
  std::vector<TransformConstraintDef> transformConstraints;

  /// Resolves names to indices; an unknown or repeated name is a fault and its part is left out
  /// (a bone whose parent is unknown becomes a root).
  void Prepare(std::vector<std::string>& faults) override;

  /// Indices by name; -1 when there is none.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindSkin(std::string_view name) const;
  int FindAnimation(std::string_view name) const;
  int FindTransformConstraint(std::string_view name) const;
  /// Seconds of the named animation; 0 when there is none.
  float AnimationLength(std::string_view name) const;

  /// After `Prepare`: a bone's parent index (-1 for a root), a slot's bone, a constraint's bones.
  int BoneParent(int bone) const { return m_boneParent[bone]; }
  int SlotBone(int slot) const { return m_slotBone[slot]; }
  int ConstraintBone(int constraint) const { return m_constraintBones[constraint].first; }
  int ConstraintTarget(int constraint) const { return m_constraintBones[constraint].second; }
  /// The bone or slot a timeline of an animation drives (-1: left out), and the animation's seconds.
  int TimelineBone(int animation, int timeline) const { return m_animations[animation].bones[timeline]; }
  int TimelineSlot(int animation, int timeline) const { return m_animations[animation].slots[timeline]; }
  float Duration(int animation) const { return m_animations[animation].duration; }
  /// The attachment of that name for a slot in `skin`, else in the "default" skin; null when none.
  const AttachmentDef* FindAttachment(int skin, int slot, std::string_view name) const;

  static FieldList<SkeletonData> ContentFields();

 private:
  struct Resolved {
    std::vector<int> bones;
    std::vector<int> slots;
    float duration = 0;
  };
  std::vector<int> m_boneParent;
  std::vector<int> m_slotBone;
  std::vector<std::pair<int, int>> m_constraintBones;
  std::vector<Resolved> m_animations;
  std::vector<std::vector<int>> m_attachmentSlot;  // per skin, per attachment
  int m_defaultSkin = -1;
};

}  // namespace engine
