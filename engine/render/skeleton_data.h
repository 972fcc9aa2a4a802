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

  /// After `Prepare`: a bone's parent index (-1 for a root), a slot's bone, a constraint's bones;
  /// -1 for anything `Prepare` did not see (so data never prepared shows nothing, safely).
  int BoneParent(int bone) const { return At(m_boneParent, bone); }
  int SlotBone(int slot) const { return At(m_slotBone, slot); }
  int ConstraintBone(int constraint) const;
  int ConstraintTarget(int constraint) const;
  /// The bone or slot a timeline of an animation drives (-1: left out), and the animation's
  /// seconds (0 for an index out of range).
  int TimelineBone(int animation, int timeline) const;
  int TimelineSlot(int animation, int timeline) const;
  float Duration(int animation) const;
  /// The attachment of that name for a slot in `skin`, else in the "default" skin; null when none.
  const AttachmentDef* FindAttachment(int skin, int slot, std::string_view name) const;

  static FieldList<SkeletonData> ContentFields();

 private:
  struct Resolved {
    std::vector<int> bones;
    std::vector<int> slots;
    float duration = 0;
  };
  static int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : -1;
  }

  std::vector<int> m_boneParent;
  std::vector<int> m_slotBone;
  std::vector<std::pair<int, int>> m_constraintBones;
  std::vector<Resolved> m_animations;
  std::vector<std::vector<int>> m_attachmentSlot;  // per skin, per attachment
  int m_defaultSkin = -1;
};

}  // namespace engine
